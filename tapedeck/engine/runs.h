// GO and Preview: each row is a chain of steps, driven by the deck's time.
//
//            cue      preset    edit on  start          edit off  clear, stop
//   print     |---------|----------|-------|---------------|--------|
//   capture   |----------------------------|------------------------|
//          in - 5 s           - delay      in          - delay     out
#pragma once

// Captures or prints every row that is included.
void StartBatch();

// Plays the tape of every row that is selected.
void StartPreview();

// Breaks off whatever is under way, so that the deck does not record on and no media stay open.
void AbandonRun();

// Before a deck button's own work: a row under way ends at once with what its media hold, is not
// done, and the run is over.
void EndRunForButton();

// After rows have been deleted.
void AbandonRunOfDeletedRow();

// The deck has answered nothing for a while. A capture or an edit under way fails.
void DeckFellSilent();
