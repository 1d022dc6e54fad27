// Devices built on the byte stream of another port (a serial line or a TCP connection): a KISS TNC that
// the station drives as the text TNC it knows, and the gpsd daemon giving the NMEA of a receiver. The
// line under them keeps its own failure reports and reconnection.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/Ax25.h"
#include "platform/Platform.h"
#include "platform/TncLog.h"
#include "platform/sim/TncCommands.h"

namespace tavr {

class LayeredPort : public SerialPort {
public:
    int32_t waiting() override;
    std::string read(int32_t n) override;
    int modemControl() override;
    void setModemControl(int value) override;
    int takeError() override;
    bool lost() override { return line_->lost(); }
    PortWake wake() override;

protected:
    explicit LayeredPort(std::shared_ptr<SerialPort> line) : line_(std::move(line)) {}
    // Bytes that came in on the line.
    virtual void received(std::string_view bytes) = 0;
    // The line failed and is being opened again: what was half received on it is gone.
    virtual void lineLost() = 0;
    // Text for the station to read.
    void deliver(std::string_view text) { rx_ += text; }
    void send(std::string_view bytes);

private:
    void noteError();

    std::shared_ptr<SerialPort> line_;
    std::string rx_;
    int error_ = 0;
};

// A KISS TNC (hardware in KISS mode, or a software modem) behind the TNC channel. The station's bytes go
// to the TNC command interpreter, which answers the command dialogue as a text TNC does; in converse mode
// each line becomes a UI frame on the line, and every UI frame heard becomes a monitored line.
class KissTnc : public LayeredPort {
public:
    explicit KissTnc(std::shared_ptr<SerialPort> line, std::unique_ptr<TncLog> log = nullptr)
        : LayeredPort(std::move(line)), log_(std::move(log)) {}
    void write(std::string_view text) override;
    const TncCommandInterpreter& interpreter() const { return tnc_; }

protected:
    void received(std::string_view bytes) override;
    void lineLost() override { decoder_.reset(); }

private:
    // Frames the station sent before it gave the TNC its callsign, kept until it does.
    static constexpr size_t kHeldFrames = 16;

    void logEvent(const char* kind, std::string_view text) {
        if (log_) log_->event(kind, text);
    }

    std::unique_ptr<TncLog> log_;  // the transcript of the dialogue and the frames, as the simulated TNC keeps it
    TncCommandInterpreter tnc_;
    KissDecoder decoder_;
    std::deque<TncPacket> held_;
};

// The gpsd daemon behind the second channel, as if its receiver were on the line: the daemon is asked for
// the receivers' NMEA on every connection, and only the sentences come through, each ended by a carriage
// return and a line feed. What the station writes is not passed on: the daemon would take it as commands.
class GpsdPort : public LayeredPort {
public:
    // What the daemon is sent on every connection.
    static const std::string kWatchRequest;

    explicit GpsdPort(std::shared_ptr<SerialPort> line) : LayeredPort(std::move(line)) {}
    void write(std::string_view) override {}

protected:
    void received(std::string_view bytes) override;
    void lineLost() override;

private:
    std::string sentence_;
    bool lineStart_ = true, keep_ = false;
};

}  // namespace tavr
