// The disc-recording error texts, keyed by HRESULT.
#include "PlugIns/CDBurner2/OrvIMAPI2Utils.h"

#include <QHash>

namespace {

// Maps each known code to a fixed English text; both the lookup and the count go through here. The
// keys are unsigned, so codes with the top bit set, such as 0xC0AA0002, do not turn negative. In
// an HRESULT that bit marks failure: the 0x00AA entries are notes on calls that succeeded, while
// the 0x80AA and 0xC0AA entries are errors. A new entry needs a key of its own, since a repeated
// key would replace the earlier text without any warning.
const QHash<quint32, const char*>& Texts() {
  // Built on the first call and kept until the program ends. C++ guarantees that this happens once
  // even if two threads arrive together, and as the table is const afterwards, later lookups need
  // no lock. The values are bare pointers, which works because string literals live as long as the
  // program; a pointer to a temporary string's data would dangle here.
  static const QHash<quint32, const char*> texts = {
      {0x00AA0004, "The drive could not write at the chosen speed, so it picked another."},
      {0x00AA0005, "The drive could not use the chosen rotation mode, so it picked another."},
      {0x00AA0006, "The drive changed both the write speed and the rotation mode it was given."},
      {0x00AA0200, "The drive ran the command but sent back an error report with it."},
      {0x00AA0302, "No write is in progress, so there is nothing to act on."},
      {0x00AA0A08, "That track index position is already set."},
      {0x80AA0900, "The recorder is busy erasing; wait until the erase ends before changing it."},
      {0x80AA0901, "Only one recorder can be used for an erase; clear the current one first."},
      {0x80AA0902, "The drive returned too little disc information; the drive or disc may be unsupported."},
      {0x80AA0903, "The drive returned too little capability data; the drive or disc may be unsupported."},
      {0x80AA0904, "The drive reported that the media is not erasable."},
      {0x80AA0905, "The drive could not erase the disc."},
      {0x80AA0906, "The erase did not finish within an hour; the drive may need a restart."},
      {0x80AA0907, "The erase ended with an unexpected drive error; the disc may be unusable."},
      {0x80AA0908, "The drive would not spin up the disc; it may need attention."},
      {0x80AA0A00, "The image is finished and can no longer be changed."},
      {0x80AA0A01, "A CD holds at most 99 tracks, so no more can be added."},
      {0x80AA0A02, "That sector type cannot be used."},
      {0x80AA0A03, "The image has no tracks yet; add one first."},
      {0x80AA0A04, "This step must come before any track is added to the image."},
      {0x80AA0A05, "This track would push the end of the disc past its limit."},
      {0x80AA0A06, "A track holds at most 99 indexes, so no more can be added."},
      {0x80AA0A07, "That track index position is not set."},
      {0x80AA0A09, "The first index of a track, at its start, cannot be removed."},
      {0xC0AA0002, "The request was canceled."},
      {0xC0AA0003, "No recorder has been chosen for this request."},
      {0xC0AA0007, "The disc did not pass burn verification and may contain corrupt data or be unusable."},
      {0xC0AA0201, "The drive does not have the settings page that was asked for."},
      {0xC0AA0202, "There is no media in the device."},
      {0xC0AA0203, "The disc in the drive is of a kind that cannot be used or recognised."},
      {0xC0AA0204, "The disc is in the drive the wrong way up."},
      {0xC0AA0205, "The drive is still getting ready; try again shortly."},
      {0xC0AA0206, "The disc is being formatted; wait until that ends before using it."},
      {0xC0AA0207, "The drive is busy with a long task, such as closing a write."},
      {0xC0AA0208, "The drive refused the settings it was sent."},
      {0xC0AA0209, "The drive reported that the media is write protected."},
      {0xC0AA020A, "The drive does not offer the capability that was asked about."},
      {0xC0AA020B, "The drive offers that capability, but it is not active now."},
      {0xC0AA020C, "The drive cannot report its capabilities."},
      {0xC0AA020D, "The drive did not answer in time; it may be stuck or need longer."},
      {0xC0AA020E, "The drive could not read the DVD layout; drive and disc may not match."},
      {0xC0AA020F, "The disc is rated for speeds this drive cannot run at."},
      {0xC0AA0210, "Another program has locked the drive, so this step failed."},
      {0xC0AA0211, "The program name given to the recorder is not valid."},
      {0xC0AA02FF, "The drive sent back data that makes no sense for the command."},
      {0xC0AA0300, "Data did not reach the drive fast enough; try a lower speed or local files."},
      {0xC0AA0301, "The write stopped on a drive error that could not be recovered."},
      {0xC0AA0400, "A write is already running."},
      {0xC0AA0401, "No write is running at the moment."},
      {0xC0AA0402, "This step needs a disc the writer can handle."},
      {0xC0AA0403, "The data given for writing is in a form that cannot be written."},
      {0xC0AA0404, "The provided stream to write is too large for the currently inserted media."},
      {0xC0AA0405, "The disc is not blank and overwriting was not allowed."},
      {0xC0AA0406, "The disc in the drive is of a kind that cannot be used here."},
      {0xC0AA0407, "The drive cannot do what this kind of disc write needs."},
      {0xC0AA0408, "The program name given to the writer is not valid."},
      {0xC0AA0500, "An audio write is already running."},
      {0xC0AA0501, "No audio write is running at the moment."},
      {0xC0AA0502, "The disc must be made ready for writing first."},
      {0xC0AA0503, "The disc is still held for writing; release it first."},
      {0xC0AA0504, "This setting is fixed once writing to the disc has begun."},
      {0xC0AA0505, "A blank disc has no track list to read."},
      {0xC0AA0506, "Audio can only be written to a blank CD-R or CD-RW."},
      {0xC0AA0507, "The disc must be a blank CD-R or CD-RW."},
      {0xC0AA0508, "An audio CD holds at most 99 tracks."},
      {0xC0AA0509, "The disc has too little room left for this audio track."},
      {0xC0AA050A, "Choose a recorder before making the disc ready."},
      {0xC0AA050B, "The recording code (ISRC) given is not valid."},
      {0xC0AA050C, "The disc catalogue number given is not valid."},
      {0xC0AA050D, "The audio data given cannot be used."},
      {0xC0AA050E, "The drive cannot do what writing an audio disc needs."},
      {0xC0AA050F, "The program name given to the audio writer is not valid."},
      {0xC0AA0600, "A raw write is already running."},
      {0xC0AA0601, "No raw write is running at the moment."},
      {0xC0AA0602, "The disc must be made ready for raw writing first."},
      {0xC0AA0603, "The disc is still held for raw writing; release it first."},
      {0xC0AA0604, "The program name given to the raw writer is not valid."},
      {0xC0AA0606, "Raw writing needs a blank CD-R or CD-RW."},
      {0xC0AA0607, "The disc for raw writing must be a blank CD-R or CD-RW."},
      {0xC0AA0609, "The disc has too little room left for this session."},
      {0xC0AA060A, "Choose a recorder before making the disc ready for raw writing."},
      {0xC0AA060D, "The raw data given cannot be used."},
      {0xC0AA060E, "The drive cannot write that kind of data block."},
      {0xC0AA060F, "The data has too few lead-in sectors for this disc."},
      {0xC0AA0610, "The drive cannot do what raw disc writing needs."},
      {0xC0AA0909, "The disc in the drive is of a kind that cannot be erased here."},
      {0xC0AA090A, "The drive cannot do what erasing this disc needs."},
      {0xC0AA090B, "The program name given to the eraser is not valid."},
  };
  // Returned by reference, so callers share the one table. This matters to the lookup below, which
  // calls the function twice and compares iterators from both calls.
  return texts;
}

}  // namespace

// Turns a result code into text for display and gives a non-empty string for every input. Codes
// are matched whole, with no masking or fallback to a related code, so even 0, plain success, gets
// the unknown-error text. Call it only once a code is known to need explaining.
QString TIMAPI2Utils::GetIMAPIErrorString(quint32 code) {
  // A find rather than a plain value lookup, because a missing key would give a null pointer
  // there, and that would become an empty message.
  const auto it = Texts().constFind(code);
  // Each byte becomes one character, so the texts in the table must stay within Latin-1. An
  // accented letter saved as UTF-8 would show up as two wrong characters.
  if (it != Texts().constEnd()) return QString::fromLatin1(it.value());
  // The number is padded with zeros to eight hex digits: 5 gives "0x00000005", and 0xC0AA0605,
  // which has no entry, gives "Unknown Error : 0xC0AA0605". The upper-casing applies to the digits
  // alone, since the call binds tighter than the plus sign; the "0x" and the words before it keep
  // their case.
  return QStringLiteral("Unknown Error : 0x") + QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper();
}

// Counts distinct codes, so a key entered twice would count once. Calling this first also builds
// the table. The cast is there because the size type of QHash differs between Qt major versions.
int TIMAPI2Utils::ErrorTextCount() { return int(Texts().size()); }
