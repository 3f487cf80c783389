// The PNG writer the test harness saves frames with; the native build has it in the software canvas,
// which the browser build leaves out.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
