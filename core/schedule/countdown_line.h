#pragma once

#include <string>

#include "core/base/date_time.h"
#include "core/base/user_texts.h"

namespace kestrune {

// The line under the options while armed: "距离<action>还有<h>小时<m>分<s>秒"
// in the texts' language, with the whole hours, minutes and seconds between `now` and `target`,
// either way round (a target just passed counts up again until the late stop). The parts are worked
// out in 32-bit arithmetic, whose wrapping cancels out, so a target thousands of years away still
// reads right.
std::string CountdownLine(DateTime now, DateTime target, const std::string& action_name,
                          const UserTexts& texts);

}  // namespace kestrune
