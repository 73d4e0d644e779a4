#pragma once

#include <QImage>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QLineEditWithDirButton;

namespace Facetta {
class LXLineEditEx;
}

// Asks for a map's name and picture file: for a new map, for the properties of an open map (filled
// constructor) or, in area mode, for a new hot zone. It only checks and hands back the two values.
// Accepted (1) only when a picture is chosen, the trimmed name is not empty and the picture loads within
// the map picture limits (createemap.h).
class AddNewMapDLG : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit AddNewMapDLG(QWidget* parent = nullptr);
    AddNewMapDLG(const QString& name, const QString& picturePath, QWidget* parent = nullptr);

    void SetAreaMode();
    bool IsAreaMode() const { return m_areaMode; }
    // The accepted trimmed name and picture path.
    QString GetName() const { return m_name; }
    QString GetPicturePath() const { return m_picturePath; }
    // The accepted picture, decoded once; null before acceptance.
    QImage GetPicture() const { return m_picture; }
    Facetta::LXLineEditEx* NameEdit() const { return m_nameEdit; }
    QLineEditWithDirButton* PictureEdit() const { return m_pictureEdit; }

public slots:
    void OnAccept();
    void OnNameEdited(const QString& text);

private:
    void SetupForm();

    QLabel* m_nameLabel = nullptr;
    Facetta::LXLineEditEx* m_nameEdit = nullptr;
    QLineEditWithDirButton* m_pictureEdit = nullptr;
    QString m_name;
    QString m_picturePath;
    QImage m_picture;
    bool m_areaMode = false;
};
