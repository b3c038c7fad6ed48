// SPDX-License-Identifier: MIT
// Type-ahead for lists: letters typed in quick succession name an entry.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace zvx {

class TypeAhead {
 public:
  // Adds the typed text and returns the entry it names among `count`
  // entries (-1 none). Entries match when their name, or the name without a
  // common leading word (`skipPrefix`), starts with the text typed so far,
  // case ignored. Typing the same letter again moves on to the next entry
  // that starts with it. The search starts after `current`.
  int Type(const QString& text, int count, int current, const std::function<QString(int)>& name,
           const QString& skipPrefix = {});
  // Text typed more than this many milliseconds after the last key starts anew.
  static constexpr int kTimeoutMs = 1000;

 private:
  QString typed_;
  QElapsedTimer last_;
};

}  // namespace zvx
