/*
 * Fills and copies word records and hands out places in a growing list of words. Every access
 * first checks that the record exists, so an object without one ignores writes and gives null. A
 * word joins the list only when the count moves past it, not when its place is handed out.
 */
#include "core/eng_word.h"

#include <new>

namespace HWR {

const Point* EngWord::Entry(StrokeTable table, int index) const {
  const Record* record = Data();
  if (record == nullptr || index < 0 || index >= std::ssize(record->*table)) return nullptr;
  return (record->*table)[index];
}

void EngWord::SetEntry(StrokeTable table, int index, const Point* start) {
  Record* record = Data();
  if (record == nullptr || !InRange(index, 0, kMaxEngWordStrokes)) return;
  auto& starts = record->*table;
  // Entries skipped by the growth are null: setting index 4 in an empty table leaves 0 to 3 null.
  if (index >= std::ssize(starts)) starts.resize(index + 1);
  starts[index] = start;
}

void EngWord::Copy(const EngWord& source) {
  // Only the pointer is copied, so both words then refer to the same ink.
  SetPointData(source.GetPointData());
  SetPointNum(source.GetPointNum());
  SetLineID(source.GetLineID());
  SetStartCharID(source.GetStartCharID());
  SetCharNum(source.GetCharNum());
  SetStrokeNum(source.GetStrokeNum());
  for (int i = 0; i < source.GetStrokeNum(); ++i) {
    SetStrokeOrgBegIndex(i, source.GetStrokeOrgBegIndex(i));
    SetStrokeNewBegIndex(i, source.GetStrokeNewBegIndex(i));
  }
}

EngWord* AllEngWord::GetNextWord() {
  Record* record = Data();
  if (record == nullptr || record->WordNum >= kMaxEngWords) return nullptr;
  if (record->WordNum >= record->Words.size()) record->Words.resize(record->WordNum + 1);

  std::unique_ptr<EngWord>& place = record->Words[record->WordNum];
  if (!place) {
    auto word = std::make_unique<EngWord>();
    // The word is stored only once constructed, so after a failure the place stays null and a
    // later call tries again.
    if (word->Construct() == 0) throw std::bad_alloc();
    place = std::move(word);
  }
  return place.get();
}

void AllEngWord::AddWord(const EngWord& word) {
  // With no place left, the word is dropped without an error.
  if (EngWord* next = GetNextWord()) {
    next->Copy(word);
    SetWordNum(GetWordNum() + 1);
  }
}

EngWord* AllEngWord::GetWord(int index) const {
  const Record* record = Data();
  if (record == nullptr || index < 0 || index >= std::ssize(record->Words)) return nullptr;
  return record->Words[index].get();
}

}  // namespace HWR
