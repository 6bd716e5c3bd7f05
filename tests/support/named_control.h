#pragma once
// A window's control as tools that read the window find it: by its name.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace pebble::testing {

template <typename Control>
Control* Named(const QObject& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (!control) qFatal("the window has no control named %s", name);
  return control;
}

}  // namespace pebble::testing
