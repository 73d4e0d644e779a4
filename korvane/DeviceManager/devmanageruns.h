#pragma once

#include <QObject>

class QAbstractItemModel;
class QWidget;
class WaitingWidget;

// What the device manager page's "Auto Search", "Import" and "Export" buttons run: the dialog, then the
// action on its result. The page keeps the source model of its list and its waiting dialog; the answer of
// a cloud query reaches OnQueryNimboDevResponse through the page's queued signal.
class DevManageRuns : public QObject
{
    Q_OBJECT
public:
    DevManageRuns(QWidget* page, QAbstractItemModel* sourceModel, WaitingWidget* waiting);

public slots:
    void OnBtnSearchClicked();
    void OnBtnImportClicked();
    void OnQueryNimboDevResponse(int iResult);
    void OnBtnExportClicked();

private:
    void Prompt(const QString& text);
    // The success text when no device was refused, else how many were imported and how many refused.
    void ReportImport(int imported, int refused);
    int RowCount() const;

    QWidget* m_page;
    QAbstractItemModel* m_sourceModel;
    WaitingWidget* m_waiting;
};
