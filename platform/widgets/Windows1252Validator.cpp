#include "platform/widgets/Windows1252Validator.h"

#include "common/Windows1252.h"

QValidator::State Windows1252Validator::validate(QString &input, int &position) const
{
    const QString kept = KeepWindows1252(input);
    if (kept.size() != input.size()) {
        position = int(KeepWindows1252(input.left(position)).size());
        input = kept;
    }
    return Acceptable;
}
