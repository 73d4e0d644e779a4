#pragma once

#include <QWidget>

class QPushButton;

// The operation cell of a download or export row: pause, download, delete and open-folder buttons that
// report with the file of their row.
class DownloadOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadOperatorWidget(QWidget* parent = nullptr);

    void SetFileName(const QString& name) { m_fileName = name; }
    QString GetFileName() const { return m_fileName; }
    void HideFirstButton(bool hide);

    QPushButton* btnFirst = nullptr;
    QPushButton* btnPause = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOpenFolder = nullptr;

signals:
    void SignalDelete(QString strExportedFileName);
    void SignalOpenFolder(QString strExportedFileName);

public slots:
    void OnDeleteFile();
    void OnOpenFolder();

private:
    QString m_fileName;
};
