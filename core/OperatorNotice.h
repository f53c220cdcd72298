#pragma once

#include <QString>

// Short texts for the operator, shown as the program's fading message, from code that
// has no widgets of its own (the client facade, the rights gate). The fading message
// (widgets/FancyMessageBox) installs its two entry points when its library is loaded;
// in a program without it the texts go nowhere.
namespace OperatorNotice {

using Sink = void (*)(const QString& text);

// `show` shows the text at once on the GUI thread and queues it from any other thread;
// `post` always queues it to the GUI thread's event loop.
void setSinks(Sink show, Sink post);

// Both are callable from any thread.
void show(const QString& text);
void post(const QString& text);

} // namespace OperatorNotice
