// The Windows-style services and GL headers the framework is written against. On Windows
// these are the system's own headers; everywhere else, platform/win32.h declares the same
// services and platform/ implements them. The framework includes only this header for them.
#pragma once

#ifdef _WIN32
// The framework and its host programs are C++: std::min and std::max stay usable.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>  // the status window
#include <GL/gl.h>
#include <GL/glu.h>
// Windows' GL header stops at OpenGL 1.1, where this format is the extension's; the value is
// the same in every version.
#ifndef GL_BGRA
#define GL_BGRA GL_BGRA_EXT
#endif
#else
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/win32.h"
#endif
