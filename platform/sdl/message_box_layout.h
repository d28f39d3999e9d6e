// Our own message box without the drawing: where its text and buttons go, how its text is
// wrapped, and which answer a key, a click or closing it gives. Plain code, no SDL, so
// that it can be tested line by line apart from the window that shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"  // BoxButton

namespace platform::sdl {

// Width in pixels of a piece of UTF-8 text.
using MeasureText = std::function<int(const std::string& utf8)>;

struct BoxRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct BoxMetrics {
  MeasureText measure;
  int lineHeight = 0;
  int maxTextWidth = 0;  // lines are wrapped to this width
  int maxLines = 0;      // lines beyond it are cut, the last kept one ending in "..."
};

struct BoxLayout {
  int width = 0, height = 0;        // of the box's drawable
  std::vector<std::string> lines;   // the wrapped text, top to bottom
  int textX = 0, textY = 0;         // top-left corner of the first line
  int lineHeight = 0;
  std::vector<BoxRect> buttons;     // one per button, in the order given, left to right
};

// Wraps UTF-8 text to `maxWidth`: line breaks in the text are kept (a CR before one is
// dropped), lines break between words, and a word wider than a line is broken between
// its characters. Runs of blanks and tabs between words become one space.
std::vector<std::string> wrapText(const std::string& utf8, int maxWidth, const MeasureText& measure);

BoxLayout layoutMessageBox(const std::string& textUtf8, const std::vector<BoxButton>& buttons,
                           const BoxMetrics& metrics);

// Index of the button under (x, y), or -1.
int buttonAt(const BoxLayout& layout, int x, int y);

// The answer a key gives (Windows virtual-key code), or -1 when the key does nothing:
// Return and Space press the first button, Escape gives the escape answer when the style
// has one, and a button's own key presses it.
int answerForKey(int virtualKey, const std::vector<BoxButton>& buttons, int escapeButtonId);

// Closing the box answers as Escape does, or 0 where the style has no escape answer.
int answerForClose(int escapeButtonId);

}  // namespace platform::sdl
