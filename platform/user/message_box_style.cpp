#include "platform/user/message_box_style.h"

namespace platform::user {

MessageBoxStyle messageBoxStyle(UINT type) {
  MessageBoxStyle style;
  switch (type & 0xF) {
    case MB_YESNO:
      // As on the system, a Yes/No box has no Escape answer; Y and N answer it.
      style.buttons = {{IDYES, "Yes", 'Y'}, {IDNO, "No", 'N'}};
      break;
    case MB_OKCANCEL:
      style.buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
      style.escapeButtonId = IDCANCEL;
      break;
    default:
      style.buttons = {{IDOK, "OK"}};
      style.escapeButtonId = IDOK;
      break;
  }
  switch (type & 0xF0) {
    case MB_ICONERROR: style.icon = sdl::BoxIcon::Error; break;
    case MB_ICONWARNING: style.icon = sdl::BoxIcon::Warning; break;
    // The desktop's boxes have no question mark; the information icon is the nearest.
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION: style.icon = sdl::BoxIcon::Information; break;
    default: break;
  }
  return style;
}

}  // namespace platform::user
