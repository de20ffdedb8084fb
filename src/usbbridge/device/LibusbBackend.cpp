#include "usbbridge/device/LibusbBackend.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

namespace usbbridge {
namespace {

// Which descriptor string carries the cutter family word. The serial number is
// the likely carrier; only a real cutter can confirm it.
constexpr const char* kMatchedDescriptorFile = "serial";
constexpr const char* kInterfaceClassSuffix = "#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
// libusb calls wait at most this long, so a stop is honoured quickly.
constexpr int kSliceMs = 250;

std::string SysfsName(libusb_device* device) {
    std::uint8_t ports[8];
    const int count = libusb_get_port_numbers(device, ports, sizeof ports);
    if (count <= 0)
        return {};
    std::string name = std::to_string(libusb_get_bus_number(device)) + "-";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            name += '.';
        name += std::to_string(ports[i]);
    }
    return name;
}

std::string ReadDescriptorString(const std::string& sysfsName) {
    std::ifstream file("/sys/bus/usb/devices/" + sysfsName + "/" + kMatchedDescriptorFile);
    std::string text;
    std::getline(file, text);
    // '#' separates the path's parts; control bytes have no place in a log line.
    for (char& c : text) {
        if (c == '#' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    }
    return text;
}

std::optional<std::string> DevicePath(libusb_device* device) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0)
        return std::nullopt;
    const std::string sysfsName = SysfsName(device);
    if (sysfsName.empty())
        return std::nullopt;
    std::string identity = ReadDescriptorString(sysfsName);
    if (identity.empty())
        identity = sysfsName;
    char ids[32];
    std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", descriptor.idVendor, descriptor.idProduct);
    return std::string("\\\\?\\USB#") + ids + "#" + identity + kInterfaceClassSuffix;
}

struct BulkInterface {
    int number = -1;
    unsigned char in = 0;
    unsigned char out = 0;
};

std::optional<BulkInterface> FindBulkInterface(libusb_device* device) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0)
        return std::nullopt;
    std::optional<BulkInterface> found;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        if (config->interface[i].num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& alt = config->interface[i].altsetting[0];
        BulkInterface candidate{alt.bInterfaceNumber, 0, 0};
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = alt.endpoint[e];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if ((endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN) {
                if (!candidate.in)
                    candidate.in = endpoint.bEndpointAddress;
            } else if (!candidate.out) {
                candidate.out = endpoint.bEndpointAddress;
            }
        }
        if (candidate.in && candidate.out)
            found = candidate;
    }
    libusb_free_config_descriptor(config);
    return found;
}

class LibusbDevice : public IUsbDevice {
public:
    LibusbDevice(libusb_device_handle* handle, BulkInterface bulk, long long handleValue)
        : m_handle(handle), m_bulk(bulk), m_handleValue(handleValue) {}

    ~LibusbDevice() override {
        libusb_release_interface(m_handle, m_bulk.number);
        libusb_close(m_handle);
    }

    IoResult Write(const std::uint8_t* data, std::size_t size, int timeoutMs, const MyEvent& stop) override {
        return Transfer(m_bulk.out, const_cast<std::uint8_t*>(data), size, timeoutMs, stop, false);
    }

    IoResult Read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs, const MyEvent& stop) override {
        return Transfer(m_bulk.in, buffer, capacity, timeoutMs, stop, true);
    }

    long long HandleValue() const override { return m_handleValue; }

private:
    // Bulk transfers in slices; a read returns with the first bytes that arrive.
    IoResult Transfer(unsigned char endpoint, std::uint8_t* data, std::size_t size, int timeoutMs,
                      const MyEvent& stop, bool returnOnFirstBytes) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        IoResult result{IoStatus::TimedOut, 0, 0};
        while (result.transferred < size) {
            if (stop.IsSet())
                return {IoStatus::Stopped, result.transferred, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return result;
            int moved = 0;
            const int rc = libusb_bulk_transfer(m_handle, endpoint, data + result.transferred,
                                                static_cast<int>(size - result.transferred), &moved,
                                                static_cast<unsigned>(std::min<long long>(left, kSliceMs)));
            result.transferred += static_cast<std::size_t>(std::max(moved, 0));
            if (rc != 0 && rc != LIBUSB_ERROR_TIMEOUT)
                return {IoStatus::Failed, result.transferred, rc};
            if (returnOnFirstBytes && result.transferred > 0)
                return {IoStatus::Done, result.transferred, 0};
        }
        result.status = IoStatus::Done;
        return result;
    }

    libusb_device_handle* m_handle;
    BulkInterface m_bulk;
    long long m_handleValue;
};

} // namespace

LibusbBackend::LibusbBackend() {
    if (libusb_init(&m_context) != 0)
        m_context = nullptr;
}

LibusbBackend::~LibusbBackend() {
    if (m_context)
        libusb_exit(m_context);
}

void LibusbBackend::EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>& callback) {
    if (!m_context)
        return;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        if (const auto path = DevicePath(list[i]))
            callback(*path);
    }
    if (list)
        libusb_free_device_list(list, 1);
}

std::unique_ptr<IUsbDevice> LibusbBackend::OpenPath(const std::string& path) {
    if (!m_context)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    std::unique_ptr<IUsbDevice> opened;
    for (ssize_t i = 0; i < count && !opened; ++i) {
        libusb_device* device = list[i];
        if (DevicePath(device) != path)
            continue;
        const auto bulk = FindBulkInterface(device);
        libusb_device_handle* handle = nullptr;
        if (!bulk || libusb_open(device, &handle) != 0)
            break;
        libusb_set_auto_detach_kernel_driver(handle, 1);
        // Claiming is exclusive: a device in use elsewhere cannot be opened.
        if (libusb_claim_interface(handle, bulk->number) != 0) {
            libusb_close(handle);
            break;
        }
        const long long handleValue = (libusb_get_bus_number(device) << 8) | libusb_get_device_address(device);
        opened = std::make_unique<LibusbDevice>(handle, *bulk, handleValue);
    }
    if (list)
        libusb_free_device_list(list, 1);
    return opened;
}

} // namespace usbbridge
