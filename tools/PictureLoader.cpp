#include "tools/PictureLoader.h"

#include "tools/ToolsLogging.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

PictureLoader::PictureLoader(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<picturefile::Decoded>::finished, this,
            &PictureLoader::onFinished);
}

// A decode still running goes on in the thread pool and is dropped when done: it holds
// nothing of the loader.
PictureLoader::~PictureLoader() = default;

void PictureLoader::load(const QString& path, const QSize& room, picturefile::Fit fit)
{
    // Asked again for the picture being decoded for the newest request (a click's press
    // makes a row current, its release clicks it): that decode serves both.
    if (pending() && m_busy && !m_hasWaiting && m_running.number == m_asked &&
        m_running.path == path && m_running.room == room && m_running.fit == fit)
        return;
    const Request request{path, QFileInfo(path).absoluteFilePath(), room, fit, ++m_asked};
    if (m_busy) {
        m_waiting = request;
        m_hasWaiting = true;
        return;
    }
    start(request);
}

void PictureLoader::cancel()
{
    m_hasWaiting = false;
    m_delivered = m_asked;
}

void PictureLoader::start(const Request& request)
{
    m_busy = true;
    m_running = request;
    // A relative path names the file in the working folder of the moment it was asked.
    m_watcher.setFuture(
        QtConcurrent::run(&picturefile::decode, request.file, request.room, request.fit));
}

void PictureLoader::onFinished()
{
    m_busy = false;
    const picturefile::Decoded picture = m_watcher.result();
    const Request finished = m_running;
    if (m_hasWaiting) {
        m_hasWaiting = false;
        start(m_waiting);
        return; // a newer request replaced this one
    }
    if (finished.number != m_asked || m_delivered == m_asked)
        return; // cancelled
    m_delivered = finished.number;
    if (picture.verdict != picturefile::Verdict::Fine)
        qCInfo(lcTools).noquote() << "Picture not shown:" << finished.path << "-"
                                  << picturefile::refusalText(picture.verdict, picture.size);
    emit loaded(finished.path, picture);
}

#include "moc_PictureLoader.cpp"
