#pragma once

#include "View/Common/qdlgskin.h"

class QComboBox;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTreeView;

// A dialog for entering one cruise as a whole (number, name, points from a preset box and a stop time).
// Nothing opens it: it exists for the PTZ command object's registry, whose commands run only once every
// field, box, list and button slot is filled, and these widgets fill slots no visible widget fills.
class QNewCruise : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QNewCruise(QWidget* parent);
    ~QNewCruise() override;

    QLineEdit* NumberField() const { return m_number; }
    QLineEdit* NameField() const { return m_name; }
    QComboBox* PresetBox() const { return m_presetBox; }
    QLineEdit* StopTimeField() const { return m_stopTime; }
    QTreeView* PointList() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnTextChanged(const QString& text);
    void OnTableItemClicked(const QModelIndex& index);

private:
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_presetBox = nullptr;
    QLineEdit* m_stopTime = nullptr;
    QTreeView* m_list = nullptr;
    // Without a parent: deleted here, after the list lets go of it.
    QStandardItemModel* m_model = nullptr;
};
