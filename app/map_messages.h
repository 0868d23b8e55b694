#pragma once

#include "bridge/map_health.h"
#include "page/map_command.h"

#include <QString>

// What the window tells the user, in words: every text of the program's own.

// The notice's button that loads the map page again, and its close button's tip.
QString retryCaption();
QString closeNoticeTip();
// The map menu's items for text selected in the page.
QString copyTextCaption();
QString selectAllCaption();

// The notice for a state of the page; empty where there is nothing to tell.
QString noticeForState(MapHealth::State state);
// The notice for what the map service noted about the key or the library;
// empty for notes that change nothing for the user.
QString noticeForNote(const ServiceNote &note);
// The notice for a load of the map page that goes on for longer than it should.
QString lateLoadNotice();
// Why a command cannot run in this state; empty when it can.
QString commandRefusal(MapHealth::State state);
// That the page could not run a command, and the page's error text; error
// is empty when no page answered.
QString commandFailure(const QString &error);

// What the user did that needs the panel's coordinates.
enum class Attempt { GenerateMap, SavePage, CopyCode };

// Why the coordinate in the box captioned caption cannot build a map, with an
// example of what to type there and how to try again.
QString coordinateRefusal(Coordinate which, const QString &caption, Refusal reason, Attempt attempt);

// What the user asked of the map on screen.
enum class MapUse { TakeView, SavePicture, CopyLink };

// Why the map cannot be used so in this state, in which there is no map.
QString noMapRefusal(MapHealth::State state, MapUse use);
// That the page gave no view to take or to link to.
QString viewUnreadable(MapUse use);
// That the view came after the user changed the panel, which keeps what the user set.
QString viewNotTakenPanelChanged();

// That the map's picture is on the clipboard.
QString pictureCopied();
// That link, to the map's view, is on the clipboard.
QString linkCopied(const QString &link);
// That the map's code, a page for today's map library, is on the clipboard.
QString codeCopied();

// What the user saves of the map as a file of its own.
enum class SavedFile { Page, Picture };

// Why the file could not be saved at path, given the system's reason.
QString saveFailure(const QString &path, const QString &reason, SavedFile what);
// That the file was saved at path.
QString fileSaved(const QString &path, SavedFile what);
// That path holds no file to save in: a folder, a pipe, a socket or a block device.
QString saveRefusedNotAFile(const QString &path, SavedFile what);

// Asked before the file at path is replaced by the one of what to save.
QString replaceFileQuestion(const QString &path, SavedFile what);

// The save dialog's caption, the name it suggests and its filter of files.
QString saveDialogCaption(SavedFile what);
QString suggestedFileName(SavedFile what);
QString saveDialogFilter(SavedFile what);

// Said at start-up when folder, where the web engine would keep its cache and
// data, cannot be made or written, so that the program keeps them in memory.
QString cacheUnwritable(const QString &folder);

// Said, before Qt would stop with its own error, when there is no graphical
// display to open the window on.
QString noDisplayMessage();
