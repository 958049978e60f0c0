/*
 * Shows an icon in the notification area and turns the shell's messages about it into handler
 * calls. The constructor creates a window that is never shown, ties the object to it and then adds
 * the icon, so the window procedure can find the object when a click arrives. The destructor takes
 * these down in an order that keeps the window alive until the shell has dropped the icon. The
 * creating thread must run a message loop, or no click is delivered.
 */
#include "orva/platform/NotificationIcon.h"

#include <windows.h>
#include <shellapi.h>

namespace orva::platform
{
namespace
{

constexpr UINT iconCallbackMessage = WM_USER + 1;
// Together with the window handle this identifies the icon to the shell, so adding and deleting
// must use the same value.
constexpr UINT iconId = 1;

// The shell's notification icon on a hidden window of the calling thread; its clicks come through
// the thread's own message loop.
class Win32NotificationIcon final : public NotificationIcon
{
public:
    Win32NotificationIcon(const std::vector<uint32_t>& image, int size, const std::string& tip,
                          Handlers handlers)
        : handlers(std::move(handlers))
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Win32NotificationIcon::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvaNotificationIcon";
        // For a second icon in the same process this fails because the class exists already; the
        // result is ignored and the window is created from the existing class.
        RegisterClassW(&windowClass);
        window =
            CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", 0, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, windowClass.hInstance, nullptr);
        // Messages sent during window creation come before this line; the procedure then reads a
        // null pointer and leaves them to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        icon = makeIcon(image, size);
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = iconId;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = iconCallbackMessage;
        data.hIcon = icon;
        // Cuts a long tip to one byte less than the array and always terminates it.
        lstrcpynA(data.szTip, tip.c_str(), static_cast<int>(sizeof(data.szTip)));
        Shell_NotifyIconA(NIM_ADD, &data);
    }

    ~Win32NotificationIcon() override
    {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = iconId;
        // Must precede DestroyWindow, as the shell looks the icon up by its window.
        Shell_NotifyIconA(NIM_DELETE, &data);
        DestroyWindow(window);
        if (icon != nullptr)
            DestroyIcon(icon);
    }

    int eventDescriptor() const override { return -1; }
    void dispatchEvents() override {}

private:
    // Expects at least size * size pixels of the form 0xAARRGGBB, top row first. The caller owns
    // the returned icon, which is null when the bitmap or icon cannot be created.
    static HICON makeIcon(const std::vector<uint32_t>& image, int size)
    {
        BITMAPV5HEADER header{};
        header.bV5Size = sizeof(header);
        header.bV5Width = size;
        // A negative height makes the bitmap top-down, matching the row order of the image; a
        // positive one would turn the icon upside down.
        header.bV5Height = -size;
        header.bV5Planes = 1;
        header.bV5BitCount = 32;
        header.bV5Compression = BI_BITFIELDS;
        header.bV5RedMask = 0x00FF0000;
        header.bV5GreenMask = 0x0000FF00;
        header.bV5BlueMask = 0x000000FF;
        header.bV5AlphaMask = 0xFF000000;
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                          &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (colour == nullptr)
            return nullptr;
        // Four bytes a pixel: a 16 by 16 image copies 1024 bytes.
        CopyMemory(bits, image.data(), static_cast<size_t>(size) * size * 4);
        HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
        ICONINFO info{TRUE, 0, 0, mask, colour};
        HICON result = CreateIconIndirect(&info);
        // CreateIconIndirect makes its own copies of both bitmaps, so they are released here
        // whether or not it succeeded.
        DeleteObject(mask);
        DeleteObject(colour);
        return result;
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<Win32NotificationIcon*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == iconCallbackMessage && self != nullptr)
        {
            // For this icon lParam holds the mouse message itself.
            if (lParam == WM_LBUTTONDBLCLK && self->handlers.doubleClicked)
                self->handlers.doubleClicked();
            else if (lParam == WM_RBUTTONUP && self->handlers.menuRequested)
            {
                POINT cursor{};
                GetCursorPos(&cursor);
                // Without the foreground window a popup menu would stay open when the user clicks
                // elsewhere; the WM_NULL posted after the handler completes that arrangement by
                // forcing a task switch to this thread.
                SetForegroundWindow(window);
                self->handlers.menuRequested(cursor.x, cursor.y);
                PostMessageW(window, WM_NULL, 0, 0);
            }
            return 1;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    Handlers handlers;
    HWND window = nullptr;
    HICON icon = nullptr;
};

} // namespace

std::unique_ptr<NotificationIcon> createNotificationIcon(const std::vector<uint32_t>& image, int size,
                                                         const std::string& tip,
                                                         NotificationIcon::Handlers handlers)
{
    return std::make_unique<Win32NotificationIcon>(image, size, tip, std::move(handlers));
}

} // namespace orva::platform
