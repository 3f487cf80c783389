// Temporary: keeps the hh_engine_sdl library non-empty until the SDL backends land here.
