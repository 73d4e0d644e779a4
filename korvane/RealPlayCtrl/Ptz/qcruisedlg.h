#pragma once

#include <vector>

#include <QMap>
#include <QString>

#include "RealPlayCtrl/Ptz/cruisepointinfo.h"
#include "View/Common/qdlgskin.h"

class QComboBox;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class CTableOperWidget;
class PixmapButtonEx;
class QNewCruise;
class QPtzFunc;

// The cruise list dialog: a cruise number 1..8, its name and its points (a preset and a stay time each),
// edited in place in a table. It never talks to the camera: its widgets are registered with the PTZ panel's
// command object, which fills it, stores the cruise it shows and closes it after OK. The points shown are
// kept per cruise number for the channel, so that an edited list survives closing and reopening until
// Cancel.
class QCruiseDlg : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QCruiseDlg(QWidget* parent);
    ~QCruiseDlg() override;

    // "n" or "n  name" with the name learned for preset n; the number read back from such a text.
    QString PresetLabel(int preset) const;
    static int PresetOfLabel(const QString& label);

    QComboBox* NumberBox() const { return m_numberBox; }
    QLineEdit* NameField() const { return m_nameField; }
    QTreeView* PointTable() const { return m_table; }
    PixmapButtonEx* OkButton() const { return m_ok; }
    PixmapButtonEx* CancelButton() const { return m_cancel; }
    QNewCruise* NewCruiseDlg() const { return m_newCruise; }
    // The points shown and the cached lists by cruise number.
    const std::vector<CruisePointInfo>& WorkingList() const { return m_working; }
    const QMap<int, std::vector<CruisePointInfo>>& Cache() const { return m_cache; }

public slots:
    void OnTableItemChangedNew(QStandardItem* item = nullptr);

private slots:
    void OnChangeCmb(int cruiseID);
    void OnBtnAddClicked();
    void OnBtnDelClicked();
    void OnCancelSaveCruise();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SuspendNotification();
    void ResumeNotification();
    QString CurrentChannel() const;
    int ShownCruise() const;
    void AppendRow(int preset, int stayTime, bool withDelete);
    CTableOperWidget* OperationCell(bool withDelete);
    int RowOfButton(QObject* button) const;
    std::vector<CruisePointInfo> TableRows() const;

    QPtzFunc* m_func = nullptr;
    QComboBox* m_numberBox = nullptr;
    QLineEdit* m_nameField = nullptr;
    PixmapButtonEx* m_ok = nullptr;
    PixmapButtonEx* m_cancel = nullptr;
    QTreeView* m_table = nullptr;
    QNewCruise* m_newCruise = nullptr;
    // Without parents: deleted here, after their views let go of them.
    QStandardItemModel* m_model = nullptr;
    QStandardItemModel* m_hiddenModel2 = nullptr;
    QStandardItemModel* m_hiddenModel3 = nullptr;
    QTreeView* m_hiddenList2 = nullptr;
    QTreeView* m_hiddenList3 = nullptr;

    QMap<int, std::vector<CruisePointInfo>> m_cache;
    std::vector<CruisePointInfo> m_working;
    QString m_cacheChannel;
};
