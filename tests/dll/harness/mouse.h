// The real pointer: its input goes to whichever window the system picks.
#pragma once

#include <windows.h>

#include "dll/harness/shapes.h"

// Points count from the top left of a window's client area as the screen shows it, also in a right-to-left
// layout; with a null window they are screen points. Each function returns once its input is taken in.
namespace harness::mouse {

void MoveTo(HWND window, Point point);
void Press(HWND window, Point point);
void Release();

// Two clicks never make a double click, however fast they follow each other.
void Click(HWND window, Point point);
void DoubleClick(HWND window, Point point);

// Presses and moves in a few steps, at a human's pace. The button stays down.
void PressAndMove(HWND window, Point from, Point to);
void Drag(HWND window, Point from, Point to);
// Presses and moves, or also releases, before the window thread takes in any of it, as a busy machine hands
// over input that has piled up.
void PressAndMoveAtOnce(HWND window, Point from, Point to);
void DragAtOnce(HWND window, Point from, Point to);

// Positive notches turn the wheel away from the user. Each is a message of its own.
void Wheel(HWND window, Point point, int notches);

// If this opens a menu, call it inside AsUser.
void RightClick(HWND window, Point point);

}  // namespace harness::mouse
