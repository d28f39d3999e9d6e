// Our own message box without a window: text wrapping, where the buttons go for each style,
// and which answer a key or closing gives. Text is measured as 10 pixels a character, so
// the expected lines can be read off the strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/message_box_layout.h"
#include "platform/user/message_box_style.h"

namespace {

using platform::sdl::BoxLayout;
using platform::sdl::BoxMetrics;
using platform::user::messageBoxStyle;

// 10 pixels per UTF-8 character.
int tenPerCharacter(const std::string& utf8) {
  int characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return 10 * characters;
}

BoxMetrics metrics(int maxTextWidth, int maxLines = 0) {
  return BoxMetrics{tenPerCharacter, 17, maxTextWidth, maxLines};
}

struct WrapCase {
  const char* text;
  int maxWidth;
  std::vector<std::string> lines;
};

TEST(MessageBoxLayout, WrapsBetweenWordsKeepsLineBreaksAndBreaksLongWords) {
  const WrapCase cases[] = {
      {"", 100, {""}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 69, {"one", "two", "three"}},
      // The start-up question's two trailing blanks, and runs of blanks and tabs.
      {"Settare lo schermo intero?  ", 1000, {"Settare lo schermo intero?"}},
      {"a  \t b", 1000, {"a b"}},
      {"a\nb\r\nc", 1000, {"a", "b", "c"}},
      {"line\n\nafter\n", 1000, {"line", "", "after", ""}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"xx abcdefghij yy", 40, {"xx", "abcd", "efgh", "ij", "yy"}},
      // Broken between characters, never inside one (each accented letter is two bytes).
      {"\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9", 20, {"\xC3\xA0\xC3\xA8", "\xC3\xAC\xC3\xB2", "\xC3\xB9"}},
      // A character wider than the line still gets a line of its own.
      {"abc", 5, {"a", "b", "c"}},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(platform::sdl::wrapText(c.text, c.maxWidth, tenPerCharacter), c.lines) << '"' << c.text << '"';
  }
}

TEST(MessageBoxLayout, ALongMessageIsWrappedToTheWidthAndTheBoxFitsIt) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "parola" + std::to_string(i) + ' ';
  const BoxLayout layout = platform::sdl::layoutMessageBox(text, messageBoxStyle(MB_OK).buttons, metrics(300));
  ASSERT_GT(layout.lines.size(), 5u);
  std::string joined;
  int widest = 0;
  for (const std::string& line : layout.lines) {
    EXPECT_LE(tenPerCharacter(line), 300) << line;
    widest = std::max(widest, tenPerCharacter(line));
    joined += line + ' ';
  }
  EXPECT_EQ(joined, text);  // nothing lost, nothing added
  EXPECT_EQ(layout.width, widest + 2 * layout.textX);
  const int textBottom = layout.textY + static_cast<int>(layout.lines.size()) * layout.lineHeight;
  ASSERT_EQ(layout.buttons.size(), 1u);
  EXPECT_GT(layout.buttons[0].y, textBottom);
  EXPECT_LT(layout.buttons[0].y + layout.buttons[0].height, layout.height);
}

TEST(MessageBoxLayout, TooManyLinesAreCutWithAnEllipsisThatFits) {
  const BoxLayout layout =
      platform::sdl::layoutMessageBox("1\n2\n3\n4\n5\n6\nabcdefgh", messageBoxStyle(MB_OK).buttons, metrics(40, 3));
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"1", "2", "3\xE2\x80\xA6"}));
  const BoxLayout narrow =
      platform::sdl::layoutMessageBox("abcdefgh\nmore", messageBoxStyle(MB_OK).buttons, metrics(40, 2));
  EXPECT_EQ(narrow.lines, (std::vector<std::string>{"abcd", "efg\xE2\x80\xA6"}));
}

struct StyleCase {
  UINT type;
  std::vector<int> ids;  // left to right; the first is the default
  std::vector<std::string> labels;
};

TEST(MessageBoxLayout, EachStyleHasItsButtonsLeftToRightCentredUnderTheText) {
  const StyleCase cases[] = {
      {MB_OK, {IDOK}, {"OK"}},
      {MB_OK | MB_ICONERROR, {IDOK}, {"OK"}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Cancel"}},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, {"Yes", "No"}},
  };
  for (const StyleCase& c : cases) {
    const auto style = messageBoxStyle(c.type);
    std::vector<int> ids;
    std::vector<std::string> labels;
    for (const auto& b : style.buttons) {
      ids.push_back(b.id);
      labels.push_back(b.labelUtf8);
    }
    EXPECT_EQ(ids, c.ids) << c.type;
    EXPECT_EQ(labels, c.labels) << c.type;

    const BoxLayout layout = platform::sdl::layoutMessageBox("Testo", style.buttons, metrics(400));
    ASSERT_EQ(layout.buttons.size(), c.ids.size());
    const auto& first = layout.buttons.front();
    const auto& last = layout.buttons.back();
    // Centred: as much room on the left of the row as on its right (to a pixel).
    EXPECT_LE(std::abs(first.x - (layout.width - last.x - last.width)), 1) << c.type;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
      const auto& r = layout.buttons[i];
      EXPECT_GE(r.width, 10 * static_cast<int>(c.labels[i].size())) << "label fits";
      EXPECT_GT(r.y, layout.textY + layout.lineHeight);
      EXPECT_LE(r.y + r.height, layout.height);
      if (i > 0) {
        EXPECT_GT(r.x, layout.buttons[i - 1].x + layout.buttons[i - 1].width) << "apart, left to right";
      }
      EXPECT_EQ(platform::sdl::buttonAt(layout, r.x + r.width / 2, r.y + r.height / 2), static_cast<int>(i));
    }
    EXPECT_EQ(platform::sdl::buttonAt(layout, first.x - 1, first.y), -1);
    EXPECT_EQ(platform::sdl::buttonAt(layout, 0, 0), -1);
  }
}

struct KeyCase {
  UINT type;
  int key;
  int answer;  // -1: the key does nothing
};

TEST(MessageBoxLayout, KeysAndClosingAnswerAsTheSystemBoxDoes) {
  const KeyCase cases[] = {
      {MB_YESNO, VK_RETURN, IDYES}, {MB_YESNO, VK_SPACE, IDYES},  {MB_YESNO, 'Y', IDYES},
      {MB_YESNO, 'N', IDNO},        {MB_YESNO, VK_ESCAPE, -1},    {MB_YESNO, 'A', -1},
      {MB_OKCANCEL, VK_RETURN, IDOK}, {MB_OKCANCEL, VK_ESCAPE, IDCANCEL}, {MB_OKCANCEL, 'N', -1},
      {MB_OK, VK_RETURN, IDOK},     {MB_OK, VK_SPACE, IDOK},      {MB_OK, VK_ESCAPE, IDOK},
      {MB_OK, 'Y', -1},
  };
  for (const KeyCase& c : cases) {
    const auto style = messageBoxStyle(c.type);
    EXPECT_EQ(platform::sdl::answerForKey(c.key, style.buttons, style.escapeButtonId), c.answer)
        << "style " << c.type << " key " << c.key;
  }
  EXPECT_EQ(platform::sdl::answerForClose(messageBoxStyle(MB_YESNO).escapeButtonId), 0);
  EXPECT_EQ(platform::sdl::answerForClose(messageBoxStyle(MB_OKCANCEL).escapeButtonId), IDCANCEL);
  EXPECT_EQ(platform::sdl::answerForClose(messageBoxStyle(MB_OK).escapeButtonId), IDOK);
}

}  // namespace
