/*
 * Drives a loading animation from the widget's enabled state. A change of that state is turned
 * into showLoading or hideLoading, and these signals show or hide the overlay and start or stop
 * the movie together. The overlay lies outside any layout, so the event handlers keep its size and
 * stacking right.
 */
#include "CLoadingWidget.h"

#include "core/Settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>
#include <QShowEvent>

CLoadingWidget::CLoadingWidget(QWidget* parent)
    : QWidget(parent), m_overlay(new QWidget(this, Qt::WindowStaysOnTopHint)),
      m_label(new QLabel(m_overlay)),
      m_movie(new QMovie(skinDir() + QStringLiteral("/deviceconfig_buttons/loading_124_124.gif"),
                         QByteArray(), this))
{
    m_overlay->raise();
    auto* layout = new QHBoxLayout(m_overlay);
    layout->setAlignment(Qt::AlignCenter);
    m_label->setObjectName(QStringLiteral("PageDisabledForwordPic"));
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_label->setFixedSize(124, 124);
    m_label->setBaseSize(124, 124);
    layout->addWidget(m_label);
    // Without a readable animation file the label stays empty, but the overlay still covers the
    // page.
    if (m_movie->isValid()) {
        m_label->setMovie(m_movie);
        m_movie->start();
    }
    connect(this, &CLoadingWidget::showLoading, m_overlay, &QWidget::show);
    connect(this, &CLoadingWidget::showLoading, m_movie, &QMovie::start);
    connect(this, &CLoadingWidget::hideLoading, m_overlay, &QWidget::hide);
    connect(this, &CLoadingWidget::hideLoading, m_movie, &QMovie::stop);
}

void CLoadingWidget::showEvent(QShowEvent* event)
{
    if (event->type() == QEvent::Show)
        m_overlay->raise();
    QWidget::showEvent(event);
}

void CLoadingWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Qt sends this event after the change, so isEnabled() already gives the new state.
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    QWidget::changeEvent(event);
}

void CLoadingWidget::resizeEvent(QResizeEvent* event)
{
    // No layout does this; otherwise the overlay would keep its old size.
    m_overlay->resize(event->size());
    QWidget::resizeEvent(event);
}

#include "moc_CLoadingWidget.cpp"
