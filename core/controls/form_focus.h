#pragma once

namespace kestrune {

// Which of the program's own forms holds the focus, as far as the main form's
// activation goes.
enum class FocusHolder { kNone, kMain, kOther };

// When the main form's activation is due: when the focus enters it from
// another of the program's forms, or from none. The program's message boxes
// and menus, other programs and a restore from the tray are no form: the
// focus going to them and coming back raises nothing.
class FormFocus {
 public:
  // The focus entered one of the program's forms (the focus leaving for
  // anything else is not reported). True when the main form's activation is
  // due.
  bool Entered(FocusHolder form) {
    if (form == FocusHolder::kNone || form == holder_) return false;
    holder_ = form;
    return form == FocusHolder::kMain;
  }

  // The main form was shown, and not minimised. Its first showing counts as
  // its first activation whether or not the focus came with it, so that a
  // window manager keeping the focus elsewhere does not keep an auto-started
  // program out of the tray or its daily schedule unarmed. True when that
  // activation is due.
  bool MainShown() {
    if (holder_ != FocusHolder::kNone) return false;
    holder_ = FocusHolder::kMain;
    return true;
  }

  FocusHolder Holder() const { return holder_; }

 private:
  FocusHolder holder_ = FocusHolder::kNone;
};

}  // namespace kestrune
