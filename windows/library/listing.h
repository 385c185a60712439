// The Listing and its cells, which show the library items of app.libraryBin from
// app.firstShownLibraryItem on. Every operation may be called while the Library is closed.
#pragma once

#include <windows.h>

struct Item;

// Makes empty cells to fill the Listing, unless they exist.
void BuildLibraryCells(HWND listing);
void DestroyLibraryCells();

// To be called after every change of the library's items, the bin or the first shown item.
void FillLibraryCells();

// Fills the cells from the bin's first item on.
void ResetLibraryCells();

// Destroys, builds and fills the cells: for a new size, layout or notes font.
void RebuildLibraryCells();

// Takes a scroll-bar code, and tells whether the first shown item changed.
bool ScrollLibrary(int code, int thumbPosition);

void RealizeCellPalettes();

// The picture cell that shows the item, or NULL.
HWND FindItemCell(const Item* item);

void DeselectLibraryItems();

// The procedures of the classes Listing, ItemPicture, ItemTitle, ItemStats and ItemNotes. A picture
// cell needs one pointer of window bytes; the last three pass on to ui.editProc.
extern "C" {
LRESULT CALLBACK ListingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ItemPictureWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ItemTitleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ItemStatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ItemNotesWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
