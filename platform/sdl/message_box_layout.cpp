/*
 * Works out where everything in a message box goes and which button a click, key or close request
 * means, without drawing or opening a window. Text is cut into paragraphs, wrapped by words and,
 * where a word is too wide, between characters; the resulting lines and the button labels then
 * decide the box's size. Widths come from a measuring function the caller supplies, so the same
 * font has to be used for drawing. The hit test works on the finished layout.
 */
#include "platform/sdl/message_box_layout.h"

#include <algorithm>

#include "platform/win32.h"

namespace platform::sdl {
namespace {

constexpr int kMargin = 16;          // around the text and the button row
constexpr int kTextToButtons = 16;   // between the last line and the buttons
constexpr int kButtonPadX = 12;      // left and right of a label
constexpr int kButtonPadY = 6;       // above and below a label
// Takes effect for labels narrower than 56, since the padding adds 24.
constexpr int kButtonMinWidth = 80;
constexpr int kButtonSpacing = 10;
constexpr int kMinWidth = 240;
// Written as UTF-8 bytes, so it does not depend on the source file's encoding.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Length in bytes of the UTF-8 character starting at `text[at]` (1 for a stray byte).
std::size_t characterLength(const std::string& text, std::size_t at) {
  // Starting at 1 keeps breakWord moving forward even on a stray continuation byte.
  std::size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Runs of blanks count as one separator and blanks at either end vanish, so no word is empty.
// Going byte by byte is fine for UTF-8, where no multi-byte character contains a space or tab
// byte.
std::vector<std::string> wordsOf(const std::string& paragraph) {
  std::vector<std::string> words;
  std::string word;
  for (char c : paragraph) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is emptied before reuse.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Breaks a word too wide for a line between its characters: every full line goes to
// `lines`, the rest is returned. A single character wider than a line gets a line alone.
std::string breakWord(const std::string& word, int maxWidth, const MeasureText& measure,
                      std::vector<std::string>& lines) {
  std::string piece;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t n = characterLength(word, at);
    const std::string character = word.substr(at, n);
    // Without the test for an empty piece, a character wider than the line would put an empty line
    // before itself.
    if (!piece.empty() && measure(piece + character) > maxWidth) {
      lines.push_back(std::move(piece));
      piece.clear();
    }
    piece += character;
    at += n;
  }
  return piece;
}

// Fills each line greedily. With a width of 10 and every character 1 wide, "hello big world" gives
// "hello big" (9), then "world", as all three words would need 15.
void wrapParagraph(const std::string& paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  for (const std::string& word : wordsOf(paragraph)) {
    std::string candidate = line.empty() ? word : line + ' ' + word;
    if (measure(candidate) <= maxWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // The unfinished rest of a broken word stays open, so the next word can still join its line.
    line = breakWord(word, maxWidth, measure, lines);
  }
  lines.push_back(std::move(line));  // an empty paragraph is an empty line
}

// Ends the line with an ellipsis, dropping characters from its end until both fit.
void cutWithEllipsis(std::string& line, int maxWidth, const MeasureText& measure) {
  // If the ellipsis alone is too wide, the loop ends with an empty line and the ellipsis is added
  // anyway.
  while (!line.empty() && measure(line + kEllipsis) > maxWidth) {
    // Steps back to the character's first byte, so a multi-byte character is never cut in half.
    std::size_t last = line.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
    line.erase(last);
  }
  line += kEllipsis;
}

}  // namespace

// Gives at least one line, even for empty text; a final newline adds an empty line. A carriage
// return at the end of a paragraph is dropped.
std::vector<std::string> wrapText(const std::string& utf8, int maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = utf8.find('\n', start);
    std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    wrapParagraph(paragraph, maxWidth, measure, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

BoxLayout layoutMessageBox(const std::string& textUtf8, const std::vector<BoxButton>& buttons,
                           const BoxMetrics& metrics) {
  BoxLayout layout;
  layout.lineHeight = metrics.lineHeight;
  layout.lines = wrapText(textUtf8, metrics.maxTextWidth, metrics.measure);
  // A maxLines of 0 or less means no limit.
  if (metrics.maxLines > 0 && layout.lines.size() > static_cast<std::size_t>(metrics.maxLines)) {
    layout.lines.resize(static_cast<std::size_t>(metrics.maxLines));
    cutWithEllipsis(layout.lines.back(), metrics.maxTextWidth, metrics.measure);
  }
  int textWidth = 0;
  for (const std::string& line : layout.lines) textWidth = std::max(textWidth, metrics.measure(line));

  std::vector<int> widths;
  int row = 0;
  for (const BoxButton& b : buttons) {
    widths.push_back(std::max(kButtonMinWidth, metrics.measure(b.labelUtf8) + 2 * kButtonPadX));
    row += widths.back() + (widths.size() > 1 ? kButtonSpacing : 0);
  }
  layout.width = std::max({kMinWidth, textWidth + 2 * kMargin, row + 2 * kMargin});
  layout.textX = kMargin;
  layout.textY = kMargin;
  const int buttonsTop = kMargin + static_cast<int>(layout.lines.size()) * metrics.lineHeight + kTextToButtons;
  const int buttonHeight = metrics.lineHeight + 2 * kButtonPadY;
  layout.height = buttonsTop + buttonHeight + kMargin;
  int x = (layout.width - row) / 2;
  for (int w : widths) {
    layout.buttons.push_back(BoxRect{x, buttonsTop, w, buttonHeight});
    x += w + kButtonSpacing;
  }
  return layout;
}

// Returns an index in the order of the buttons given to the layout, not a button id; -1 when the
// point hits none.
int buttonAt(const BoxLayout& layout, int x, int y) {
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

// Returns -1 for a key that answers nothing. Return, Space and Escape are decided before the
// buttons' own keys, so a button cannot claim them; if two buttons share a key, the first wins.
int answerForKey(int virtualKey, const std::vector<BoxButton>& buttons, int escapeButtonId) {
  if (buttons.empty()) return -1;
  if (virtualKey == VK_RETURN || virtualKey == VK_SPACE) return buttons.front().id;
  if (virtualKey == VK_ESCAPE) return escapeButtonId > 0 ? escapeButtonId : -1;
  for (const BoxButton& b : buttons) {
    if (b.key != 0 && b.key == virtualKey) return b.id;
  }
  return -1;
}

// Unlike the Escape key, which is ignored without an Escape button, closing always gives an
// answer, 0 in that case.
int answerForClose(int escapeButtonId) { return escapeButtonId > 0 ? escapeButtonId : 0; }

}  // namespace platform::sdl
