#pragma once

#include "fitted_font.h"

class QLabel;
class QPushButton;
class QWidget;

// The room a caption has in front of the controls to its right and below it.
QSize RoomBefore(const QLabel& caption, const QWidget& right, const QWidget& below);

// The room a push button's caption has inside its bevel, as its style draws it.
QSize RoomIn(const QPushButton& button);
