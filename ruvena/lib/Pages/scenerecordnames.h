#pragma once
// The current scene's names as the scene pages write them into the configuration records.
struct IvsAnalyseGlobal;
struct IvsAnalyseModuleEntry;
struct IvsSceneCaps;

// The global record's scene type := the scene's name. Nothing without a scene.
void WriteSceneType(IvsAnalyseGlobal* global, const IvsSceneCaps* scene);
// The module's object type := the scene's first object type; left as it was when the scene lists none.
void WriteSceneObjectType(IvsAnalyseModuleEntry* module, const IvsSceneCaps* scene);
