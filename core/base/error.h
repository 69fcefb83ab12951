#pragma once

#include <stdexcept>
#include <string>

namespace kestrune {

// The one exception type the core raises. Whatever leaves an event handler is
// caught where the event was dispatched and shown in the error box.
class KestruneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A date or time text that does not convert in the current locale.
class ConversionError : public KestruneError {
 public:
  using KestruneError::KestruneError;
};

// The settings file could not be written.
class WriteError : public KestruneError {
 public:
  using KestruneError::KestruneError;
};

// The start-up list refused a write.
class StartupListError : public KestruneError {
 public:
  using KestruneError::KestruneError;
};

}  // namespace kestrune
