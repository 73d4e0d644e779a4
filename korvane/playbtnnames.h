#pragma once

#include <array>

#include <QString>
#include <QVector>

// Names of the buttons over a video window; the position is the button index that
// IPlayCtrlListener::OnPlayCtrlCommand reports. Indexes 33 to 42 have no button name.
inline constexpr int PlayBtnCount = 43;
extern const std::array<const char*, PlayBtnCount> PlayBtnNames;

// The current translations of PlayBtnNames (empty for the unnamed indexes). Only the GUI thread
// rewrites it, each time a button strip is built.
extern QVector<QString> PlayBtnTexts;

// Translates every name (context "QObject") into PlayBtnTexts and returns it; a button strip calls this
// when it is built so its tool tips follow the language loaded last.
const QVector<QString>& TranslatePlayBtnNames();
