/*
 * Stores the first suspension reason, whose presence marks saving as off; later calls log their
 * own reason but leave that one.
 */
#include "engine/platform/SaveGuard.h"

#include "engine/platform/Log.h"

namespace engine {

void SaveGuard::Suspend(std::string_view reason) {
  const bool first = _reason.empty();
  if (first) _reason = reason;
  Log::Error(std::string(reason) +
             (first ? "; nothing is saved in this run, so the files stay as they are (check the file's owner "
                      "and permissions, then start again)"
                    : ""));
}

}  // namespace engine
