// GL tests: one hidden window with a compatibility context per test program, opened before the
// first test. A test program that cannot get one fails every test with the reason.
//
// A death-test child (the threadsafe style starts the program anew for one death test) opens the
// window as its test starts, unless the test's suite runs whole programs there: those children
// start as a user's process does, without a window or context of the tests.
#pragma once
#include <array>

// Called from a suite's SetUpTestSuite: the suite's death-test children get no test window. Their
// statements may open none either; a program run there opens its own.
void GL_TEST_fresh_process_suite();

// RGBA of a window pixel from the back buffer (read it before any swap).
std::array<unsigned char, 4> GL_TEST_read_pixel(int x, int y);

// Opens the window anew at another size (for the window-size cases); the context is new too, so
// textures and lists made before are gone.
void GL_TEST_resize(int width, int height);

// Expects glGetError to report nothing, and clears it.
void GL_TEST_expect_no_error();
