#pragma once
// A traffic page's rule item built on the rule's type record: the record a new rule starts from, and the
// item's fields read from its record, which the item then holds.
class IvsRuleRecord;
class QString;
enum class IvsRuleEditor;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct NormalRuleItem;

// The record of a new rule of ruleType as the page's editor makes it: named name, on the scene preset, with
// the scene's capability entry capIndex (none outside the entries in use) and splitCaps for its event
// handler; a null record for a type the editor does not create.
IvsRuleRecord NewPageRuleRecord(IvsRuleEditor editor, int ruleType, const IvsSceneCaps* caps, int capIndex,
                                const IvsSplitCaps* splitCaps, const QString& name, int preset);

// Gives rule the name, enable state, event handler and time sections of record, capIndex and ruleType, and
// moves record into held, the item's own record field: the handler and sections point into it.
void HoldRuleRecord(NormalRuleItem& rule, IvsRuleRecord& held, IvsRuleRecord&& record, int capIndex, int ruleType);
