#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLabel;
namespace LXGUI {
class LXLineEdit;
class LXRadioButton;
class LXSwitchButton;
}

// First step of composing a wall: its name, with a free default and the checks the wizard runs before it
// moves on. The wall-type row and the screen-ID switch are kept on the form but stay hidden.
class QtMatrixCompositionBaseInfo : public QWidget
{
    Q_OBJECT
public:
    explicit QtMatrixCompositionBaseInfo(QWidget* parent = nullptr);

    // The configured walls' names; the edit gets the first free "Untitled n".
    void SetExistingNames(const QStringList& names);
    void SetTVWallName(const QString& name);
    void GetTVWallName(QString& name) const;
    QString GetTVWallNameText() const;
    // Not empty and at most 64 bytes in UTF-8; keeps the trimmed text in m_strTVWallName either way.
    bool CheckTVWallName();
    // True, after telling the operator, when the text as typed names a configured wall.
    bool IsNameExisted();

    QString m_strTVWallName;
    bool m_bScreenIdEnabled = true;

private:
    void Notice(const QString& text);

    QStringList m_existingNames;
    LXGUI::LXLineEdit* m_editTVWallName = nullptr;
    LXGUI::LXRadioButton* m_singleButton = nullptr;
    LXGUI::LXRadioButton* m_multiButton = nullptr;
    LXGUI::LXSwitchButton* m_screenShowButton = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
};
