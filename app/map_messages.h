#pragma once

#include "map_health.h"

#include <QString>

// What the window tells the user about the map page, in words.

// The notice for a state of the page; empty where there is nothing to tell.
QString noticeForState(MapHealth::State state);
// The notice for what the map service noted about the key or the library;
// empty for notes that change nothing for the user.
QString noticeForNote(const ServiceNote &note);
// Why a command cannot run in this state; empty when it can.
QString commandRefusal(MapHealth::State state);
