#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;

// A scene a tour may visit, owned by the calling editor; the tour row points at it from its chooser.
struct TourSceneEntry
{
    int nId = 0;
    QString strName;
};

// One row of a tour: a numbered title, the scene to visit and the dwell time there. Builds its form in
// code. The chooser's items carry the addresses of the caller's scene entries, which must outlive them.
class QTourPosItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTourPosItemWidget(QWidget* parent = nullptr);
    ~QTourPosItemWidget() override;

    void SetIndex(int index);
    int GetIndex() const { return m_index; }
    void SetTitle(const QString& title);
    void AddScene(TourSceneEntry* scene);
    void ClearScenes();
    void RemoveScene(int itemIndex);
    void RemoveSceneEntry(TourSceneEntry* scene);
    void UpdateSceneText(int itemIndex);
    // The current item's entry; null without a current item.
    TourSceneEntry* GetCurrentScene() const;
    int GetCurrentSceneIndex() const;
    // The first item whose entry has id, else no current item. Always 0.
    int SelectSceneById(int id);
    void SelectScene(TourSceneEntry* scene);
    void SetDuration(int seconds);
    int GetDuration() const;
    void SetDurationRange(int minimum, int maximum);

signals:
    void SceneChanged(int rowIndex, int itemIndex);

public slots:
    void on_m_cmbTourScene_currentIndexChanged(int index);

private:
    void SetupUi();
    int FindScene(TourSceneEntry* scene) const;

    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_labTourPos = nullptr;
    QComboBox* m_cmbTourScene = nullptr;
    QSpinBox* m_spDurationTime = nullptr;
    int m_index = 0;
};
