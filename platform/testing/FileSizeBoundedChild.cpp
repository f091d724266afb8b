#include "platform/testing/FileSizeBoundedChild.h"

#include "platform/testing/ScopedFileSizeLimit.h"

namespace FileSizeBoundedChild {

Result run(const std::function<bool(QString &text)> &work, long maximumBytes)
{
    return ChildProcess::run(
        [maximumBytes] {
            // The child ends without unwinding: the limit stays in force to its end.
            const auto *bound = new ScopedFileSizeLimit(maximumBytes);
            return bound->inForce();
        },
        work);
}

} // namespace FileSizeBoundedChild
