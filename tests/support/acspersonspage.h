#pragma once

class ACSUserManagerWidget;

// The access-control module opened as the operator opens it, the main window made large enough for its
// pages, and its "Personnel Management" page picked in the module's tool list; null when the module, the
// list or the page did not show.
ACSUserManagerWidget* OpenPersonsPage();
