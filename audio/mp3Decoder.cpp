// Decoding one whole MP3 song into PCM: the media reader gives its duration and checks its
// format, the Audio Compression Manager converts it block by block.
#include "MP3Player.h"

#include <mmreg.h>
#include <msacm.h>
#include <objbase.h>
#include <wmsdkidl.h>

#include <algorithm>
#include <cstring>

#include "blockLoop.h"
#include "checkReport.h"
#include "decoderSizing.h"
#include "streamFormat.h"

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

    std::uint32_t convertBlock(const std::uint8_t*& output) override {
        MP3_CHECK((acmStreamConvert( acmMp3stream, &mp3streamHead, 0x00000004 )) == 0);
        output = mp3streamHead.pbDst;
        // After a failed conversion the count is whatever the codec left; never read past the block.
        return std::min(mp3streamHead.cbDstLengthUsed, mp3streamHead.cbDstLength);
    }

private:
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

}  // namespace

HRESULT MP3Player::decodeFromMemory(const BYTE* source, std::uint32_t sourceSize) {
    IWMSyncReader* wmSyncReader = nullptr;
    HGLOBAL mp3HGlobal = nullptr;
    IStream* mp3Stream = nullptr;
    IWMHeaderInfo* wmHeaderInfo = nullptr;
    WORD wmStreamNum = 0;
    WMT_ATTR_DATATYPE wmAttrDataType = WMT_TYPE_DWORD;
    std::uint64_t durationInNano = 0;
    WORD lengthDataType = 8;
    IWMProfile* wmProfile = nullptr;
    IWMStreamConfig* wmStreamConfig = nullptr;
    IWMMediaProps* wmMediaProperties = nullptr;
    DWORD sizeMediaType = 0;
    WM_MEDIA_TYPE* mediaType = nullptr;
    HACMSTREAM acmMp3stream = nullptr;
    DWORD rawbufsize = 0;
    BYTE* rawBlockBuffer = nullptr;
    bool pcmAllocated = false;  // whether pcmBuffer is this decode's own yet

    // Media objects live only until the format is checked.
    const auto releaseMediaObjects = [&] {
        release(wmMediaProperties);
        release(wmStreamConfig);
        release(wmProfile);
        release(wmHeaderInfo);
        release(wmSyncReader);  // Release alone: the reader is not closed first
        LocalFree(mediaType);
        mediaType = nullptr;
    };
    const auto releaseStream = [&] {
        release(mp3Stream);
        if (mp3HGlobal) GlobalFree(mp3HGlobal);
        mp3HGlobal = nullptr;
    };
    // A decode that cannot go on gives back everything it holds and fails in order.
    const auto abandon = [&] {
        releaseMediaObjects();
        LocalFree(rawBlockBuffer);
        if (acmMp3stream) acmStreamClose(acmMp3stream, 0);
        if (pcmAllocated) {
            LocalFree(pcmBuffer);
            pcmBuffer = nullptr;
        }
        releaseStream();
        return E_FAIL;
    };

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // S_FALSE after the first song: fine
    if (!MP3_CHECK((WMCreateSyncReader( 0, WMT_RIGHT_PLAYBACK , &wmSyncReader )) == 0) || !wmSyncReader)
        return abandon();

    mp3HGlobal = GlobalAlloc(GMEM_ZEROINIT, sourceSize);
    if (!MP3_CHECK(mp3HGlobal != 0)) return abandon();
    if (void* block = GlobalLock(mp3HGlobal)) std::memcpy(block, source, sourceSize);
    GlobalUnlock(mp3HGlobal);
    if (!MP3_CHECK((CreateStreamOnHGlobal(mp3HGlobal, 0, &mp3Stream)) == 0) || !mp3Stream) return abandon();

    if (!MP3_CHECK((wmSyncReader->OpenStream(mp3Stream)) == 0)) return abandon();

    if (!MP3_CHECK((wmSyncReader->QueryInterface(&wmHeaderInfo)) == 0) || !wmHeaderInfo) return abandon();
    wmStreamNum = 0;
    lengthDataType = 8;
    if (!MP3_CHECK((wmHeaderInfo->GetAttributeByName(&wmStreamNum, L"Duration", &wmAttrDataType, (BYTE*)&durationInNano, &lengthDataType )) == 0))
        return abandon();
    durationInSeconds = durationSecondsFromUnits(durationInNano);

    if (!MP3_CHECK((wmSyncReader->QueryInterface(&wmProfile)) == 0) || !wmProfile) return abandon();
    if (!MP3_CHECK((wmProfile->GetStream(0, &wmStreamConfig)) == 0) || !wmStreamConfig) return abandon();
    if (!MP3_CHECK((wmStreamConfig->QueryInterface(&wmMediaProperties)) == 0) || !wmMediaProperties)
        return abandon();
    if (!MP3_CHECK((wmMediaProperties->GetMediaType(0, &sizeMediaType)) == 0)) return abandon();
    mediaType = static_cast<WM_MEDIA_TYPE*>(LocalAlloc(LMEM_ZEROINIT, std::max<DWORD>(sizeMediaType, sizeof(WM_MEDIA_TYPE))));
    if (!mediaType) return abandon();
    if (!MP3_CHECK((wmMediaProperties->GetMediaType(mediaType, &sizeMediaType)) == 0)) return abandon();

    // These only report; decoding uses mp3Format whatever the file declares.
    MP3_CHECK(mediaType->majortype == WMMEDIATYPE_Audio);
    const WAVEFORMATEX fileFormat = formatOfFile(*mediaType, source, sourceSize);
    const WAVEFORMATEX* inputFormat = &fileFormat;
    MP3_CHECK(inputFormat->wFormatTag == WAVE_FORMAT_MPEGLAYER3);
    MP3_CHECK(inputFormat->nSamplesPerSec == 44100);
    MP3_CHECK(inputFormat->nChannels == 2);

    releaseMediaObjects();

    pcmSize = pcmSizeForDuration(durationInSeconds);
    pcmBuffer = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, pcmSize));
    pcmAllocated = pcmBuffer != nullptr;
    if (!pcmBuffer) return abandon();  // a whole song of PCM can fail in a 32-bit process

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
        return abandon();
    }

    if (!MP3_CHECK((acmStreamSize( acmMp3stream, MP3_BLOCK_SIZE, &rawbufsize, 0x00000000L )) == 0)) return abandon();
    if (!MP3_CHECK(rawbufsize > 0)) return abandon();
    rawBlockBuffer = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, rawbufsize));
    if (!rawBlockBuffer) return abandon();

    // Only these fields are set; the rest stay as the last unpreparation left them.
    mp3streamHead.cbStruct = sizeof(ACMSTREAMHEADER);
    mp3streamHead.pbSrc = mp3BlockBuffer;
    mp3streamHead.cbSrcLength = MP3_BLOCK_SIZE;
    mp3streamHead.pbDst = rawBlockBuffer;
    mp3streamHead.cbDstLength = rawbufsize;
    if (!MP3_CHECK((acmStreamPrepareHeader( acmMp3stream, &mp3streamHead, 0 )) == 0)) return abandon();

    MP3_CHECK((mp3Stream->Seek(seekValue, STREAM_SEEK_SET, &newPosition)) == 0);
    AcmBlockCodec codec(mp3Stream, acmMp3stream);
    convertWholeBlocks(codec, pcmBuffer, pcmSize);

    MP3_CHECK((acmStreamUnprepareHeader( acmMp3stream, &mp3streamHead, 0 )) == 0);
    LocalFree(rawBlockBuffer);
    MP3_CHECK((acmStreamClose( acmMp3stream, 0 )) == 0);
    releaseStream();
    return S_OK;
}
