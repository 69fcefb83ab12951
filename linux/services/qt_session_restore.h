#pragma once

class QGuiApplication;

namespace kestrune {

// Keeps the desktop's session manager from starting the program again at the
// next login. Start at logon is the one way back: a restored copy would come
// without the logon start's options, race it for the single instance and
// greet the user with the "already running" message. Nothing is saved for a
// restore, so there is nothing to discard either.
void DeclineSessionRestore(QGuiApplication& application);

// A copy the session manager started from a session saved before (by an
// older version or another program's session file) ends at once, quietly.
bool StartedBySessionRestore(const QGuiApplication& application);

}  // namespace kestrune
