#pragma once
// Finding a scene type's capabilities in the analysis capability record.
#include <QByteArray>
#include <QString>

struct IvsAnalyseCaps;
struct IvsSceneCaps;

// Copies the first scene capability entry whose name equals sceneType (local 8-bit, whole text,
// case-sensitive: "traffic" is not "Traffic") whole into current, and returns true; false, current left as it
// was, when no entry of the record's count has that name.
bool FindSceneCaps(const IvsAnalyseCaps& caps, const QString& sceneType, IvsSceneCaps* current);
// The same with the name as the bytes a record stores (the scene type at offset 0 of "VideoAnalyseGlobal").
bool FindSceneCaps(const IvsAnalyseCaps& caps, const QByteArray& sceneType, IvsSceneCaps* current);
// The index of that entry, -1 for none.
int FindSceneCapsIndex(const IvsAnalyseCaps& caps, const QByteArray& sceneType);
// The index of the scene's first rule capability entry of ruleType (within its count), -1 for none: a stored
// rule whose type has no entry is "Rule is not exist!" to the rule pages.
int FindRuleCapsIndex(const IvsSceneCaps& scene, int ruleType);
