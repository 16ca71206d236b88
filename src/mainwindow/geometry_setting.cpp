#include "mainwindow/geometry_setting.h"

#include "platform/runtime_error.h"

#include <cmath>

int GeometryTwips(const QString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok)
        throw RuntimeError(ErrTypeMismatch);
    // Converting a value outside the int range (or not finite) is undefined: refuse it first.
    if (!std::isfinite(value) || value < -2147483648.0f || value >= 2147483648.0f)
        throw RuntimeError(ErrOverflow);
    return int(value);
}
