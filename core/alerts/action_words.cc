#include "core/alerts/action_words.h"

#include "core/base/action_table.h"

namespace kestrune {

ActionWords WordsOf(ActionKind kind, const std::string& program, const UserTexts& texts) {
  const ActionEntry* action = FindAction(kind);
  if (action == nullptr) {
    return {texts[Text::kWarningBefore], texts[Text::kWarningAfter], texts[Text::kNoticeBody]};
  }
  return {FillIn(texts[action->warning_before], {program}),
          FillIn(texts[action->warning_after], {program}),
          FillIn(texts[action->notice_body], {program})};
}

}  // namespace kestrune
