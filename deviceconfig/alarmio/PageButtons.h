// The Apply, OK and Cancel buttons a configuration page carries for a window
// of its own, hidden while the page sits in a host dialog whose buttons save it.
#pragma once

class QHBoxLayout;
class QToolButton;
class QWidget;

struct PageButtons
{
    QHBoxLayout* row; // a stretch, then the three buttons
    QToolButton* apply;
    QToolButton* ok;
    QToolButton* cancel;
};

// Texts translated in the page's class context.
PageButtons hiddenPageButtons(QWidget* page);
