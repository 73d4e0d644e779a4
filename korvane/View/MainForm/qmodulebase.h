#pragma once

#include <QMap>

#include "View/Common/qdlgskin.h"

class ModuleButton;
class QSingleMainDlg;

// The module factory: builds the (tab button, page widget) pair of a module index within the module's
// instance limit, reuses the pooled modules and opens modules into windows.
class QModuleBase : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QModuleBase(QWidget* parent = nullptr);

    void NewModule(int index, ModuleButton** button, QWidget** widget);
    int CreateModule(int index, ModuleButton** button, QWidget** widget, bool fromHome, QSingleMainDlg* window);
    void OpenModule(int index, QSingleMainDlg* window, bool fromHome);
    QWidget* GetPluginWidget(const QString& pluginName);
    QString Caption(int index) const { return m_captions.value(index); }

signals:
    void SignalCloseDefaultPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CloseDefaultPage(QSingleMainDlg* window);
    QWidget* NewPage(int index);
    // The live-view page with its right bar and toolbar, as one Live View tab shows it.
    QWidget* NewLiveViewPage();
    // The thermal radiometry report over the application's SDK module and device manager.
    QWidget* NewRadiometryPage();

    QMap<int, QString> m_captions;
};
