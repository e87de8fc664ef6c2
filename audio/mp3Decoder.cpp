// Decoding one whole MP3 song into PCM: the media reader gives its duration and checks its
// format, the Audio Compression Manager converts it block by block.
//
// The report of a failed MP3_CHECK quotes its expression word for word, odd spacing and all, and
// users and tests compare it with the texts they know: never reformat a checked expression nor
// rename what it names (the members of SongDecode below carry those names for that reason).
#include "MP3Player.h"

#include <mmreg.h>
#include <msacm.h>
#include <objbase.h>
#include <wmsdkidl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "blockLoopLogic.h"
#include "checkReport.h"
#include "decoderSizingLogic.h"
#include "streamFormatLogic.h"
#include "systemLibraries.h"

MP3Player mp3Player;

const WAVEFORMATEX pcmFormat = {WAVE_FORMAT_PCM, 2, 44100, PCM_BYTES_PER_SECOND, 4, 16, 0};

namespace {

// The converter's source, whatever the file declares; the file's own format is only checked.
const MPEGLAYER3WAVEFORMAT mp3Format = {
    {WAVE_FORMAT_MPEGLAYER3, 2, 44100, 16384, 1, 0, MPEGLAYER3_WFX_EXTRA_BYTES},
    MPEGLAYER3_ID_MPEG, MPEGLAYER3_FLAG_PADDING_OFF, MP3_BLOCK_SIZE, MP3_BLOCK_SIZE, 0};

// Conversion state, reused by every decode: only one decode runs at a time.
BYTE mp3BlockBuffer[MP3_BLOCK_SIZE];
ACMSTREAMHEADER mp3streamHead;
LARGE_INTEGER seekValue;     // always 0
ULARGE_INTEGER newPosition;  // never read

// Feeds the song to the codec from its memory stream.
class AcmBlockCodec final : public BlockCodec {
public:
    AcmBlockCodec(IStream* stream, HACMSTREAM acmStream) : mp3Stream(stream), acmMp3stream(acmStream) {}

    std::uint32_t readBlock() override {
        ULONG counts = 0;
        MP3_CHECK((mp3Stream->Read(mp3BlockBuffer, MP3_BLOCK_SIZE, &counts)) == 0);
        return counts;
    }

    std::uint32_t convertBlock(std::uint32_t sourceBytes, const std::uint8_t*& output) override {
        // The last block of a song is shorter: the codec is given only the song's bytes.
        mp3streamHead.cbSrcLength = sourceBytes;
        MP3_CHECK((acmStreamConvert( acmMp3stream, &mp3streamHead, 0x00000004 )) == 0);
        return given(output);
    }

    // The end flag asks the codec to give what it holds. Wine's codec ignores the flag, but a
    // conversion of no bytes gives what it decoded and had no room for, and it gives at most one
    // output block per call: so the loop asks again until nothing comes. A codec that refuses an
    // empty conversion has nothing held back to give: that ends the song quietly, since every
    // byte of it has already been converted.
    std::uint32_t finish(const std::uint8_t*& output) override {
        mp3streamHead.cbSrcLength = 0;
        if (acmStreamConvert(acmMp3stream, &mp3streamHead, ACM_STREAMCONVERTF_END) != 0) return 0;
        return given(output);
    }

private:
    std::uint32_t given(const std::uint8_t*& output) const {
        output = mp3streamHead.pbDst;
        // After a failed conversion the count is whatever the codec left; never read past the block.
        return std::min(mp3streamHead.cbDstLengthUsed, mp3streamHead.cbDstLength);
    }

    IStream* mp3Stream;
    HACMSTREAM acmMp3stream;
};

template <class Object>
void release(Object*& object) {
    if (object) object->Release();
    object = nullptr;
}

// The file's format as the reader reports it, with the frame header standing in where the
// reader reports the PCM it would decode to (Wine) rather than the file's MP3 format (Windows).
WAVEFORMATEX formatOfFile(const WM_MEDIA_TYPE& mediaType, const BYTE* source, std::uint32_t sourceSize) {
    WAVEFORMATEX reported = {};
    if (mediaType.pbFormat)
        std::memcpy(&reported, mediaType.pbFormat, std::min<std::size_t>(mediaType.cbFormat, sizeof reported));
    const StreamFormat checked = formatToCheck({reported.wFormatTag, reported.nSamplesPerSec, reported.nChannels},
                                               source, sourceSize);
    reported.wFormatTag = checked.formatTag;
    reported.nSamplesPerSec = checked.samplesPerSec;
    reported.nChannels = checked.channels;
    return reported;
}

// One decode: what it acquires, held under the names the checks quote, and one teardown that
// gives back whatever is still held, in the reverse order of acquisition, on every exit.
class SongDecode {
public:
    SongDecode(const BYTE* source, std::uint32_t sourceSize) : source(source), sourceSize(sourceSize) {}
    ~SongDecode() { tearDown(); }
    SongDecode(const SongDecode&) = delete;
    SongDecode& operator=(const SongDecode&) = delete;

    bool openReader();
    bool readDuration(double& durationInSeconds);
    bool checkFormat();
    void releaseReader();
    // False, once reported, when no buffer of that size can be had.
    bool allocatePcm(std::uint32_t capacity);
    bool openConverter();
    // The bytes of PCM the codec gave.
    std::uint32_t convert();
    // The PCM, the decode's product: from here on the caller owns it.
    BYTE* takePcm() { return std::exchange(pcmBuffer, nullptr); }

private:
    void tearDown();

    const BYTE* source;
    std::uint32_t sourceSize;
    // In the order of acquisition. The reader counts from the moment it opens the stream, as it
    // reads through it from then on; so it goes before the stream.
    HGLOBAL mp3HGlobal = nullptr;
    IStream* mp3Stream = nullptr;
    IWMSyncReader* wmSyncReader = nullptr;
    IWMHeaderInfo* wmHeaderInfo = nullptr;
    IWMProfile* wmProfile = nullptr;
    IWMStreamConfig* wmStreamConfig = nullptr;
    IWMMediaProps* wmMediaProperties = nullptr;
    WM_MEDIA_TYPE* mediaType = nullptr;
    BYTE* pcmBuffer = nullptr;
    std::uint32_t pcmBytes = 0;  // what pcmBuffer can hold
    HACMSTREAM acmMp3stream = nullptr;
    BYTE* rawBlockBuffer = nullptr;
    bool headerPrepared = false;
    // Values the checks quote.
    WORD wmStreamNum = 0;
    WMT_ATTR_DATATYPE wmAttrDataType = WMT_TYPE_DWORD;
    std::uint64_t durationInNano = 0;
    WORD lengthDataType = 8;
    DWORD sizeMediaType = 0;
    DWORD rawbufsize = 0;
};

// The reader, and the song's bytes behind a memory stream that it opens.
bool SongDecode::openReader() {
    // A Windows without the Windows Media runtime (an N edition without its Media Feature Pack)
    // has no reader: the report says so, where the reader's first call would end the program.
    if (!systemLibraryPresent("wmvcore.dll")) {
        MP3_CHECK(!"No Windows Media Format runtime (wmvcore.dll) found");
        return false;
    }
    if (!MP3_CHECK((WMCreateSyncReader( 0, WMT_RIGHT_PLAYBACK , &wmSyncReader )) == 0) || !wmSyncReader) return false;
    mp3HGlobal = GlobalAlloc(GMEM_ZEROINIT, sourceSize);
    if (!MP3_CHECK(mp3HGlobal != 0)) return false;
    if (void* block = GlobalLock(mp3HGlobal)) std::memcpy(block, source, sourceSize);
    GlobalUnlock(mp3HGlobal);
    // The stream does not own the block: the teardown frees it after the stream.
    if (!MP3_CHECK((CreateStreamOnHGlobal(mp3HGlobal, 0, &mp3Stream)) == 0) || !mp3Stream) return false;
    return MP3_CHECK((wmSyncReader->OpenStream(mp3Stream)) == 0);
}

bool SongDecode::readDuration(double& durationInSeconds) {
    if (!MP3_CHECK((wmSyncReader->QueryInterface(&wmHeaderInfo)) == 0) || !wmHeaderInfo) return false;
    wmStreamNum = 0;
    lengthDataType = 8;
    if (!MP3_CHECK((wmHeaderInfo->GetAttributeByName(&wmStreamNum, L"Duration", &wmAttrDataType, (BYTE*)&durationInNano, &lengthDataType )) == 0))
        return false;
    durationInSeconds = durationSecondsFromUnits(durationInNano);
    return true;
}

// The first stream's format. These checks only report: decoding uses mp3Format whatever the file
// declares.
bool SongDecode::checkFormat() {
    if (!MP3_CHECK((wmSyncReader->QueryInterface(&wmProfile)) == 0) || !wmProfile) return false;
    if (!MP3_CHECK((wmProfile->GetStream(0, &wmStreamConfig)) == 0) || !wmStreamConfig) return false;
    if (!MP3_CHECK((wmStreamConfig->QueryInterface(&wmMediaProperties)) == 0) || !wmMediaProperties) return false;
    if (!MP3_CHECK((wmMediaProperties->GetMediaType(0, &sizeMediaType)) == 0)) return false;
    mediaType = static_cast<WM_MEDIA_TYPE*>(LocalAlloc(LMEM_ZEROINIT, std::max<DWORD>(sizeMediaType, sizeof(WM_MEDIA_TYPE))));
    if (!mediaType) return false;
    if (!MP3_CHECK((wmMediaProperties->GetMediaType(mediaType, &sizeMediaType)) == 0)) return false;

    MP3_CHECK(mediaType->majortype == WMMEDIATYPE_Audio);
    const WAVEFORMATEX fileFormat = formatOfFile(*mediaType, source, sourceSize);
    const WAVEFORMATEX* inputFormat = &fileFormat;
    MP3_CHECK(inputFormat->wFormatTag == WAVE_FORMAT_MPEGLAYER3);
    MP3_CHECK(inputFormat->nSamplesPerSec == 44100);
    MP3_CHECK(inputFormat->nChannels == 2);
    return true;
}

// The media objects live only until the format is checked; the stream stays for the conversion.
void SongDecode::releaseReader() {
    LocalFree(mediaType);
    mediaType = nullptr;
    release(wmMediaProperties);
    release(wmStreamConfig);
    release(wmProfile);
    release(wmHeaderInfo);
    release(wmSyncReader);  // Release alone: the reader is not closed first
}

// Allocated once, before the conversion, for all the codec will give: the conversion neither
// grows nor copies it.
bool SongDecode::allocatePcm(std::uint32_t capacity) {
    pcmBuffer = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, capacity));
    pcmBytes = pcmBuffer ? capacity : 0;
    return MP3_CHECK(pcmBuffer != 0);  // a whole song of PCM can fail in a 32-bit process
}

// The converter, its output block and the prepared header.
bool SongDecode::openConverter() {
    const MMRESULT opened = acmStreamOpen(&acmMp3stream, nullptr, (LPWAVEFORMATEX)&mp3Format,
                                          (LPWAVEFORMATEX)&pcmFormat, nullptr, 0, 0, 0);
    if (opened != MMSYSERR_NOERROR) {
        acmMp3stream = nullptr;
        if (opened == MMSYSERR_INVALPARAM)
            MP3_CHECK(!"Invalid parameters passed to acmStreamOpen");
        else if (opened == ACMERR_NOTPOSSIBLE)
            MP3_CHECK(!"No ACM filter found capable of decoding MP3");
        else
            MP3_CHECK(!"Some error opening ACM decoding stream!");
        return false;
    }
    if (!MP3_CHECK((acmStreamSize( acmMp3stream, MP3_BLOCK_SIZE, &rawbufsize, 0x00000000L )) == 0)) return false;
    if (!MP3_CHECK(rawbufsize > 0)) return false;
    rawBlockBuffer = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, rawbufsize));
    if (!rawBlockBuffer) return false;

    // Only these fields are set; the rest stay as the last unpreparation left them.
    mp3streamHead.cbStruct = sizeof(ACMSTREAMHEADER);
    mp3streamHead.pbSrc = mp3BlockBuffer;
    mp3streamHead.cbSrcLength = MP3_BLOCK_SIZE;
    mp3streamHead.pbDst = rawBlockBuffer;
    mp3streamHead.cbDstLength = rawbufsize;
    headerPrepared = MP3_CHECK((acmStreamPrepareHeader( acmMp3stream, &mp3streamHead, 0 )) == 0);
    return headerPrepared;
}

// The whole song from its first byte, block by block, into the PCM.
std::uint32_t SongDecode::convert() {
    MP3_CHECK((mp3Stream->Seek(seekValue, STREAM_SEEK_SET, &newPosition)) == 0);
    AcmBlockCodec codec(mp3Stream, acmMp3stream);
    return convertSong(codec, pcmBuffer, pcmBytes);
}

void SongDecode::tearDown() {
    if (headerPrepared) MP3_CHECK((acmStreamUnprepareHeader( acmMp3stream, &mp3streamHead, 0 )) == 0);
    LocalFree(rawBlockBuffer);
    if (acmMp3stream) MP3_CHECK((acmStreamClose( acmMp3stream, 0 )) == 0);
    LocalFree(pcmBuffer);  // still here only when the decode failed
    releaseReader();
    release(mp3Stream);
    if (mp3HGlobal) GlobalFree(mp3HGlobal);
}

}  // namespace

HRESULT MP3Player::decodeFromMemory(const BYTE* source, std::uint32_t sourceSize) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // S_FALSE after the first song: fine
    SongDecode decode(source, sourceSize);
    if (!decode.openReader() || !decode.readDuration(durationInSeconds) || !decode.checkFormat()) return E_FAIL;
    decode.releaseReader();

    // The device gets exactly what the codec gave: no silence after it, nothing of it cut. A song
    // that can give nothing, or whose buffer cannot be had, is decoded to no sound at all, and
    // playing it moves the album on to the next song.
    pcmSize = 0;
    pcmBuffer = nullptr;
    const std::uint32_t capacity = pcmCapacity(source, sourceSize);
    if (capacity == 0 || !decode.allocatePcm(capacity)) return S_OK;
    if (!decode.openConverter()) return E_FAIL;
    pcmSize = decode.convert();
    pcmBuffer = decode.takePcm();
    return S_OK;
}
