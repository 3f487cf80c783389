// The application object: the hooks the engine calls at start and at each trip to and from the
// background.
#pragma once

namespace hh {

class Application {
  public:
    virtual ~Application() = default;
    /// Called once when the engine starts running the application.
    virtual bool launchFinished() = 0;
    /// The application went to the background.
    virtual void enteredBackground() = 0;
    /// The application is coming back to the foreground.
    virtual void enteringForeground() = 0;
};

}  // namespace hh
