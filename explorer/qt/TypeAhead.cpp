// SPDX-License-Identifier: MIT
#include "explorer/qt/TypeAhead.h"

namespace zvx {

// Keeps the typed text and the time of the last key between calls, then tries each entry at most
// once, wrapping past the end.
int TypeAhead::Type(const QString& text, int count, int current, const std::function<QString(int)>& name,
                    const QString& skipPrefix) {
  if (text.isEmpty() || count <= 0) return -1;
  if (!last_.isValid() || last_.elapsed() > kTimeoutMs) typed_.clear();
  last_.start();
  // "d" typed twice stays "d" rather than "dd", so the search below starts after the current
  // entry.
  const bool repeat = typed_.size() == 1 && text.size() == 1 && typed_.compare(text, Qt::CaseInsensitive) == 0;
  if (!repeat) typed_ += text;
  auto matches = [&](int i) {
    const QString n = name(i);
    if (n.startsWith(typed_, Qt::CaseInsensitive)) return true;
    return !skipPrefix.isEmpty() && n.startsWith(skipPrefix) && n.mid(skipPrefix.size()).startsWith(typed_, Qt::CaseInsensitive);
  };
  // A longer text may still name the current entry; one letter moves on.
  const int first = typed_.size() > 1 && current >= 0 ? current : current + 1;
  for (int k = 0; k < count; ++k) {
    // With 5 entries and current 4, one letter starts at 5, which wraps to 0; entry 4 comes last.
    const int i = ((first + k) % count + count) % count;
    if (matches(i)) return i;
  }
  // The unmatched text stays, so further letters extend it until the timeout.
  return -1;
}

}  // namespace zvx
