#pragma once

#include <QWidget>

class QDialog;
class QLabel;
class QLineEdit;
class QComboBox;
class PixmapButtonEx;

// The strip below the direction pad of the PTZ control panel: a box of eight functions (presets, cruise,
// auto-rotation, scan, pattern, auxiliary command, wiper, laser ranging) and the buttons and fields of the
// chosen one. Its widgets are registered with the panel's command object, which runs their commands and
// switches start and stop buttons; the strip only shows the chosen function's widgets and their looks.
class QCruiseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCruiseWidget(QWidget* parent);
    ~QCruiseWidget() override;

    void SetCurrentFunction(int index);
    void SetLaserMeasureSupported(bool supported);

    QComboBox* FunctionBox() const { return m_functionBox; }
    QComboBox* PresetBox() const { return m_presetBox; }
    QComboBox* CruiseBox() const { return m_cruiseBox; }
    QLineEdit* NameField() const { return m_nameField; }
    QComboBox* PatternBox() const { return m_patternBox; }
    QLineEdit* AuxField() const { return m_auxField; }

private slots:
    void OnShowCruiseDlg();
    void OnChangeHighLight();
    void OnChangeBtnType(int nIndex);
    void OnPresetAddClicked();
    void OnChangeLeftOn();
    void OnChangeLeftOff();

private:
    void Register();

    QComboBox* m_functionBox = nullptr;
    QComboBox* m_cruiseBox = nullptr;
    QComboBox* m_presetBox = nullptr;
    PixmapButtonEx* m_startCruise = nullptr;
    PixmapButtonEx* m_stopCruise = nullptr;
    PixmapButtonEx* m_setCruise = nullptr;
    PixmapButtonEx* m_locate = nullptr;
    PixmapButtonEx* m_save = nullptr;
    PixmapButtonEx* m_setPreset = nullptr;
    PixmapButtonEx* m_back = nullptr;
    QLineEdit* m_nameField = nullptr;
    PixmapButtonEx* m_delete = nullptr;
    PixmapButtonEx* m_light = nullptr;
    PixmapButtonEx* m_wiper = nullptr;
    PixmapButtonEx* m_startAutoRotate = nullptr;
    PixmapButtonEx* m_stopAutoRotate = nullptr;
    PixmapButtonEx* m_openAux = nullptr;
    PixmapButtonEx* m_closeAux = nullptr;
    QLineEdit* m_auxField = nullptr;
    QLabel* m_auxLabel = nullptr;
    PixmapButtonEx* m_setLeft = nullptr;
    PixmapButtonEx* m_setRight = nullptr;
    PixmapButtonEx* m_startScan = nullptr;
    PixmapButtonEx* m_stopScan = nullptr;
    QComboBox* m_patternBox = nullptr;
    PixmapButtonEx* m_startSetPattern = nullptr;
    PixmapButtonEx* m_stopSetPattern = nullptr;
    PixmapButtonEx* m_startPattern = nullptr;
    PixmapButtonEx* m_stopPattern = nullptr;
    PixmapButtonEx* m_spare = nullptr;
    PixmapButtonEx* m_infrared = nullptr;
    PixmapButtonEx* m_laser = nullptr;
    // The cruise list dialog, a child of the strip; none while no such dialog is built.
    QDialog* m_cruiseDlg = nullptr;
    // One look toggle shared by the light, spare and infrared buttons.
    bool m_highLight = false;
};
