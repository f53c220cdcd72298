#include "core/OperatorNotice.h"

#include <atomic>

namespace {

// Set once while the program loads, read from any thread.
std::atomic<OperatorNotice::Sink> g_show{nullptr};
std::atomic<OperatorNotice::Sink> g_post{nullptr};

} // namespace

void OperatorNotice::setSinks(Sink show, Sink post)
{
    g_show.store(show);
    g_post.store(post);
}

void OperatorNotice::show(const QString& text)
{
    if (const Sink sink = g_show.load())
        sink(text);
}

void OperatorNotice::post(const QString& text)
{
    if (const Sink sink = g_post.load())
        sink(text);
}
