// tone-player PCM_FILE: plays a file of 16-bit stereo 44100 Hz PCM through the wave mapper as
// one buffer, waits until the device hands it back, and ends. Exit code 0 when all went well.
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 2;

    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    std::vector<char> pcm(GetFileSize(file, nullptr));
    DWORD read = 0;
    const bool complete = ReadFile(file, pcm.data(), static_cast<DWORD>(pcm.size()), &read, nullptr) && read == pcm.size();
    CloseHandle(file);
    if (!complete) return 3;

    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    const HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT)) return 4;
    WaitForSingleObject(done, 5000);  // the open's own notice

    WAVEHDR header = {};
    header.lpData = pcm.data();
    header.dwBufferLength = static_cast<DWORD>(pcm.size());
    if (waveOutPrepareHeader(device, &header, sizeof header) || waveOutWrite(device, &header, sizeof header)) return 5;
    const DWORD bound = 60000 + static_cast<DWORD>(pcm.size() / 176);  // the length in ms, and a minute more
    while (!(header.dwFlags & WHDR_DONE))
        if (WaitForSingleObject(done, bound) != WAIT_OBJECT_0) return 6;
    waveOutUnprepareHeader(device, &header, sizeof header);
    return waveOutClose(device) == MMSYSERR_NOERROR ? 0 : 7;
}
