#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "AlarmCtrl/ipicloaderlistener.h"

class QIvsPicWidget;
class QIvsRuleParser;
class QPicLoaderThread;

// The cell container of the IVS alarm atlas: holds the picture cell (newest first, one at most), loads the
// pictures of the cells in view on its own loader thread and shows them with the boxes of their rule files.
class QIvsAlarmAtlas : public QWidget, public IPicLoaderListener
{
    Q_OBJECT
public:
    explicit QIvsAlarmAtlas(QWidget* parent = nullptr);
    ~QIvsAlarmAtlas() override;

    void AddPicture(int index, const QString& rulePath, const QString& picPath, const QString& tooltip);
    // Queues the pictures of the cells that lie in view of the scroll area, after dropping older requests.
    void LoadVisible(QWidget* scrollArea);
    void Clear();

    // Worker thread: hands a decoded picture to the GUI thread.
    void OnPicLoader(const QString& path, const QImage& image, bool ok) override;

    const QList<QIvsPicWidget*>& Cells() const { return m_cells; }
    QIvsPicWidget* SelectedCell() const { return m_pSelected; }
    QImage Placeholder() const { return m_placeholder; }

signals:
    void sgnOnPicLoader(QString strPath, QImage imgPic);
    void sgnClicked(int nId);
    void sgnDblClicked(int nId);

public slots:
    void OnPicLoader(QString strPath, QImage imgPic);
    void OnClicked();

protected:
    // How a kind of atlas lays out and shows its cell.
    struct CellLook
    {
        QString placeholderPath;
        int placeholderMode = 0;
        QRect cellGeometry;
        int containerHeight = 0;
        bool drawRules = true;  // boxes over an arrived picture
    };
    QIvsAlarmAtlas(const CellLook& look, QWidget* parent);

private:
    CellLook m_look;
    std::unique_ptr<QPicLoaderThread> m_pLoader;
    std::unique_ptr<QIvsRuleParser> m_pParser;
    QImage m_placeholder;
    QIvsPicWidget* m_pSelected = nullptr;
    QList<QIvsPicWidget*> m_cells;
};
