#pragma once

#include <QColor>

/// The system colours the report templates were designed with, as they appear on the desktop
/// the program runs on.
namespace reportcolours {
inline const QColor scrollBar{200, 200, 200};
inline const QColor activeBorder{180, 180, 180};
inline const QColor lightGrey{220, 220, 220};
}
