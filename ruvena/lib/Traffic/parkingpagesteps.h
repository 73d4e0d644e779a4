#pragma once
// The steps the two parking pages (the master-slave editor's master channel page and the intelligent-tracking
// dome's page) take alike on their lane and rule tables: a refused row change put back and re-selected, a
// lane built from or written to the lane records, a lane row removed, the rule types offered, a rule type
// kept when its new type cannot be built, the stored rules read and written back, and the lanes rules refer
// to. Each page keeps what differs: its scenes, its messages' parents, and what follows a step.
#include <cstdint>
#include <functional>

#include <QList>
#include <QString>

#include "Records/ivsrulebuffer.h"
#include "Traffic/parkingitems.h"

class IvsRuleRecord;
enum class IvsRuleEditor;
class QComboBox;
class QDrawWidget;
class QObject;
class QRuleConfigDialog;
class QShapeOperator;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
struct IvsAnalyseRule;
struct IvsLane;
struct IvsSceneCaps;
struct IvsSplitCaps;

// --- rows chosen by the page, and a refused row change ----------------------------------------------------
// Makes row the table's current one with flag (a handler's, or its checks') cleared meanwhile.
void SelectRowWithout(QTableWidget* table, int row, bool& flag);
// Puts table back on previousRow (or the previous item) with its handler flag cleared meanwhile, and marks
// the put-back so that the next selection change selects the row again once (ReselectPutBackRow).
void PutBackRow(QTableWidget* table, int previousRow, bool& handler, bool& restore);
void PutBackItem(QTableWidget* table, QTableWidgetItem* previous, bool& handler, bool& restore);
// After a put-back: the current row selected again, once.
void ReselectPutBackRow(QTableWidget* table, bool& restore);

// --- lanes ------------------------------------------------------------------------------------------------
// A lane of the record (null: an empty shape to draw) on canvas, with its line types; a shape built on
// another thread (the host's load thread) is moved to owner's.
ParkingLaneItem* NewParkingLaneItem(QDrawWidget* canvas, const IvsLane* lane, const QObject* owner);

// Whether a lane may be added to a table of rows lanes: not while one is drawn, and not past the pages'
// eight (then told to parent).
bool MayAddParkingLane(const QShapeOperator& lanes, int rows, QWidget* parent);

// Removes the row of lane (its row item's lane) from table; the operator deletes the lane's shape, the
// lane goes, and the later rows are numbered again.
void RemoveParkingLaneRow(QTableWidget* table, QShapeOperator& lanes, int row, ParkingLaneItem* lane);

// The lanes in order into the record's lanes (the others cleared) and *laneCount, at most a record's lanes.
void WriteParkingLanes(QDrawWidget* canvas, const QList<ParkingLaneItem*>& lanes, int32_t* laneCount,
                       IvsLane* lanesOut);

// --- rules ------------------------------------------------------------------------------------------------
// The rule types of the capability into types, without its handler meanwhile; the dialog (if any) takes
// the capability's rule parameters.
void FillParkingRuleTypes(QComboBox* types, bool& typeHandler, const IvsSceneCaps* caps,
                          QRuleConfigDialog* dialog);

// The configuration of a rule of ruleType for the page: a copy of stored, or the type's new values named
// newName() for preset. capIndex -1 is looked up by type (and set). Null, with its refusal told to parent
// when there is one, when the capability has no entry of the type, the page does not offer the type
// (offered), or no configuration could be made.
IvsRuleRecord ParkingRuleRecord(IvsRuleEditor editor, int ruleType, bool offered, const IvsRuleRecord* stored,
                                int& capIndex, const IvsSceneCaps* caps, const IvsSplitCaps* splitCaps,
                                const std::function<QString()>& newName, int preset, QWidget* parent);

// Takes the rule of row out of the table (the operator forgets the shapes it shows first; the table deletes
// the row's widget and numbers the later ones again) and shows the rule of the row then current, without
// the checks of a row change, through show. Returns the rule taken, the caller's to delete; null, and
// nothing changed, without a rule in row.
ParkingRuleItem* TakeParkingRuleRow(QTableWidget* rules, QShapeOperator& shapes, int row,
                                    const std::function<void(ParkingRuleItem*)>& show);

// Shows capsIndex in types again without its handler: the rule whose type could not change keeps its type.
void KeepRuleTypeShown(QComboBox* types, bool& typeHandler, int capsIndex);

// Each stored rule of the record, in order, offered to build (false: the page cannot build it); the rules
// it could not build, which stay on the device as they were read.
QList<IvsStoredRule> BuildStoredRules(const IvsAnalyseRule& record,
                                      const std::function<bool(const IvsStoredRule&, const IvsRuleRecord&)>& build);

// The built rules, then the kept ones as they were read, into the record.
void WriteParkingRules(IvsAnalyseRule* record, QList<IvsRuleToWrite> built, const QList<IvsStoredRule>& kept);

// Why the rules of the table's rows that refer to a lane (their type among laneTypes) may not stand with
// laneCount lanes; an over-yellow-line rule needs a lane drawn. Empty when they may.
QString ParkingRuleLanesRefusal(QTableWidget* rules, const QList<int>& laneTypes, int laneCount);
