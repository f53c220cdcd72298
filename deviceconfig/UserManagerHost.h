// The dialog behind the configuration window's "User" button, as the window
// sees it: the read request it sends and the three answers it receives. The
// dialog itself lives in deviceconfig/users; its factory is installed with the
// pages by registerAllConfigPages() (deviceconfig/allpages), which the main
// window calls before it first builds the configuration window. Without a
// factory (the framework's own tests) the window shows a bare stand-in.
#pragma once

#include "core/ConfigTypeMeta.h"

#include <QDialog>

#include <functional>

class CUserManagerHost : public QDialog
{
    Q_OBJECT
public:
    using Factory = std::function<CUserManagerHost*(QWidget* parent)>;
    using ConfigType = kova::wire::ConfigType;

    explicit CUserManagerHost(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    static void setFactory(Factory factory);
    // A new dialog of the installed factory, or the stand-in.
    static CUserManagerHost* create(QWidget* parent);

signals:
    void getConfig(kova::wire::ConfigType type, char* buffer, int size);

public slots:
    virtual void onUpdateConfig(kova::wire::ConfigType type, long device, int channel);
    virtual void onUpdateUserManagerResult(long device, int channel, kova::wire::ConfigType type,
                                           int result);
    virtual void onUpdateUserManagerInfo(long device, int channel, kova::wire::ConfigType type,
                                         char* data, int result);
};
