#pragma once
// GL entry points: core-profile prototypes from GL/glcorearb.h, resolved by libglvnd's libOpenGL for the
// context current on this thread (EGL or the SDL window's).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
