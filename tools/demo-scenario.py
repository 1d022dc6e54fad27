#!/usr/bin/env python3
"""Writes data/demo/scenario.txt: two hours of made-up traffic around Annapolis for the simulated TNC.

    tools/demo-scenario.py > data/demo/scenario.txt

Fixed stations, mobiles driving the main roads with course and speed, objects, weather stations, a DF team
taking bearings on a hidden transmitter, grid-square and NMEA reports, a bulletin, mail between other
stations, messages to the demo station N0CALL and a general query. The same file comes out on every run.
"""
import math
import random

DURATION = 2 * 3600
random.seed(403)
events = []  # (seconds, text)


def at(seconds, text):
    events.append((round(seconds, 1), text))


def dtg(seconds):
    return "$DTG"  # the simulated TNC stamps the time the line is heard


def lat_text(lat):
    d = int(abs(lat))
    return "%02d%05.2f%s" % (d, (abs(lat) - d) * 60, "N" if lat >= 0 else "S")


def lon_text(lon):
    d = int(abs(lon))
    return "%03d%05.2f%s" % (d, (abs(lon) - d) * 60, "W" if lon < 0 else "E")


def posit(seconds, call, lat, lon, symbol, comment, path="TAVR,RELAY*", table="/"):
    at(seconds, "%s>%s:@%s/%s%s%s%s%s" % (call, path, dtg(seconds), lat_text(lat), table, lon_text(lon), symbol,
                                         comment))


def plain(seconds, call, lat, lon, symbol, comment):
    path = "TAVR" if call == "N0CALL-1" else "TAVR,N0CALL-1*"  # the digipeater is heard direct
    at(seconds, "%s>%s:!%s/%s%s%s" % (call, path, lat_text(lat), lon_text(lon), symbol, comment))


def obj(seconds, owner, name, lat, lon, symbol, comment, live=True):
    at(seconds, "%s>TAVR,RELAY*:%-9s%s%s/%s/%s%s%s" % (owner, name, "*" if live else "-", dtg(seconds),
                                                      lat_text(lat), lon_text(lon), symbol, comment))


def message(seconds, sender, to, text, path="TAVR,RELAY*"):
    at(seconds, "%s>%s:%-9s:%s" % (sender, path, to, text))


def course_to(a, b):
    """Course in degrees true and distance in miles (minutes of latitude) from a to b."""
    dy = (b[0] - a[0]) * 60
    dx = (b[1] - a[1]) * 60 * math.cos(math.radians(a[0]))
    return (math.degrees(math.atan2(dx, dy)) + 360) % 360, math.hypot(dx, dy)


def nmea(body):
    checksum = 0
    for c in body:
        checksum ^= ord(c)
    return "$%s*%02X" % (body, checksum)


def nmea_pos(value, width):
    d = int(abs(value))
    return "%0*d%06.3f" % (width, d, (abs(value) - d) * 60)


# --- Fixed stations -----------------------------------------------------------------------------------
fixed = [  # call, lat, lon, symbol, comment, beacon text
    ("N0CALL-1", 39.0695, -76.6240, "#", "Digi RELAY on the water tower", "RELAY digi, Millersville"),
    ("N0CALL-2", 38.9712, -76.5331, "-", "Home station, Parole", "Net control Tuesdays 2000"),
    ("N0CALL-3", 38.9428, -76.7302, "-", "Bowie", "Monitoring 146.52"),
    ("N0CALL-4", 39.0740, -76.5450, "-", "Severna Park", "QRV 2m/70cm"),
    ("N0CALL-5", 38.9780, -76.3150, "-", "Kent Island", "Across the bay"),
    ("N0CALL-6", 38.9110, -76.5490, "-", "Edgewater", "Home QTH"),
    ("N0CALL-10", 39.0170, -76.6880, "-", "Crofton", "tavr user"),
    ("GLENBURN", 39.1620, -76.6250, "-", "Glen Burnie", "Test station"),
    ("N0CALL-13", 38.9840, -76.4870, "y", "Yagi at the harbour", "Harbour shack"),
]
for i, (call, lat, lon, symbol, comment, beacon) in enumerate(fixed):
    first = 1 + i * 0.7
    for t in range(0, DURATION, 600):
        if i % 2:
            posit(first + t, call, lat, lon, symbol, comment)
        else:
            plain(first + t, call, lat, lon, symbol, comment)
        at(first + t + 30, "%s>BEACON,RELAY*:%s" % (call, beacon))

# --- Mobiles along the main roads (waypoints follow the roads roughly) -----------------------------------
routes = {
    "N0CALL-9": ([(38.995, -76.548), (39.035, -76.588), (39.083, -76.620), (39.140, -76.636), (39.200, -76.655)],
                 55, ">", "I-97 to Baltimore"),
    "N0CALL-14": ([(38.992, -76.520), (38.985, -76.600), (38.965, -76.700), (38.935, -76.820), (38.905, -76.930)],
                  60, ">", "US-50 west"),
    "N0CALL-15": ([(38.992, -76.500), (38.995, -76.420), (38.990, -76.375), (38.975, -76.330), (38.950, -76.230)],
                  50, "k", "Bay Bridge eastbound"),
    "N0CALL-8": ([(38.975, -76.505), (38.940, -76.540), (38.900, -76.555), (38.860, -76.560), (38.820, -76.565)],
                 40, ">", "MD-2 south"),
}
for n, (call, (points, speed, symbol, comment)) in enumerate(routes.items()):
    # There and back again, for as long as the scenario runs.
    legs = points + points[-2::-1]
    t = 3 + n * 1.3
    leg, travelled = 0, 0.0
    while t < DURATION:
        a, b = legs[leg % (len(legs) - 1)], legs[leg % (len(legs) - 1) + 1]
        course, length = course_to(a, b)
        f = min(travelled / length, 1.0) if length else 1.0
        lat, lon = a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f
        posit(t, call, lat, lon, symbol, "%03d/%03d/%s" % (round(course) or 360, speed, comment),
              path="TAVR,N0CALL-1*,WIDE" if n % 2 else "TAVR,RELAY*")
        step = 60 + 15 * n
        t += step
        travelled += speed * step / 3600
        while travelled >= length and length:
            travelled -= length
            leg += 1
            a, b = legs[leg % (len(legs) - 1)], legs[leg % (len(legs) - 1) + 1]
            course, length = course_to(a, b)

# A mobile that sends its GPS sentences straight.
gps_route = [(39.005, -76.565), (39.010, -76.600), (39.020, -76.650), (39.030, -76.690)]
t, leg, travelled = 6.0, 0, 0.0
legs = gps_route + gps_route[-2::-1]
while t < DURATION:
    a, b = legs[leg], legs[leg + 1]
    course, length = course_to(a, b)
    f = min(travelled / length, 1.0)
    lat, lon = a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f
    # The simulated TNC fills in the time and date as it plays the sentence, and its checksum with them.
    at(t, "N0CALL-11>GPSMV,RELAY*:" + nmea("GPRMC,$HMS,A,%s,N,%s,W,%05.1f,%05.1f,$DMY,," %
                                          (nmea_pos(lat, 2), nmea_pos(lon, 3), 30 / 1.15, course)))
    if int(t) % 300 < 90:
        at(t + 1, "N0CALL-11>GPSMV,RELAY*:" + nmea("GPGGA,$HMS,%s,N,%s,W,1,07,1.2,35.0,M,-33.0,M,," %
                                                   (nmea_pos(lat, 2), nmea_pos(lon, 3))))
    t += 90
    travelled += 30 * 90 / 3600
    while travelled >= length:
        travelled -= length
        leg = (leg + 1) % (len(legs) - 1)
        a, b = legs[leg], legs[leg + 1]
        course, length = course_to(a, b)

# --- Objects of other stations ----------------------------------------------------------------------------
objects = [
    ("N0CALL-2", "EOC", 38.9780, -76.4920, "E", "County EOC, net on 147.105"),
    ("N0CALL-2", "SHELTER1", 39.0005, -76.5700, "h", "Shelter open, 120 cots"),
    ("N0CALL-4", "HAMFEST", 39.0880, -76.5700, "!", "Hamfest Saturday 0800-1400"),
    ("N0CALL-6", "REGATTA", 38.9600, -76.4600, "s", "Race committee boat"),
]
for i, (owner, name, lat, lon, symbol, comment) in enumerate(objects):
    for t in range(0, DURATION, 900):
        obj(8 + i * 0.9 + t, owner, name, lat, lon, symbol, comment)
obj(5400, "N0CALL-6", "REGATTA", 38.9600, -76.4600, "s", "Racing done for today", live=False)

# --- Weather stations ------------------------------------------------------------------------------------
weather = [("N0CALL-12", 39.0450, -76.5200, "Arnold"), ("DEALEWX", 38.8350, -76.5400, "Deale")]
for i, (call, lat, lon, place) in enumerate(weather):
    for t in range(0, DURATION, 300):
        wind_dir = (200 + 10 * i + int(40 * math.sin(t / 1800))) % 360 or 360
        wind = 8 + i * 3 + int(4 * math.sin(t / 900))
        temp = 78 + i + int(3 * math.sin(t / 2400))
        posit(4 + i * 0.8 + t, call, lat, lon, "_",
              "%03d/%03d/T%03d/D%03d/R%02d/WX rept %s" % (wind_dir, wind, temp, temp - 14, 0, place))

# --- A DF team closing in on a hidden transmitter ---------------------------------------------------------
fox = (39.0230, -76.6010)
teams = [("DF-1", 39.0600, -76.6600), ("DF-2", 38.9950, -76.6550), ("DF-3", 39.0450, -76.5500)]
for t in range(60, DURATION, 120):
    for i, (name, lat, lon) in enumerate(teams):
        # The teams move a little toward the fox between bearings.
        f = min(t / DURATION, 0.6)
        here = (lat + (fox[0] - lat) * f, lon + (fox[1] - lon) * f)
        bearing = round(course_to(here, fox)[0] + random.uniform(-4, 4)) % 360 or 360
        quality = random.choice("5678")
        obj(t + i * 2, "N0CALL-7", name, here[0], here[1], "\\",
            "000/000/%03d/90%s/DF Bearing & Quality" % (bearing, quality))

# --- Grid-square reports ------------------------------------------------------------------------------
def locator(lat, lon, six):
    lon += 180
    lat += 90
    text = chr(65 + int(lon // 20)) + chr(65 + int(lat // 10)) + str(int(lon % 20 // 2)) + str(int(lat % 10))
    if six:
        text += chr(97 + int(lon % 2 * 12)) + chr(97 + int(lat % 1 * 24))
    return text


for t in range(0, DURATION, 900):
    at(7 + t, "PORTABLE>TAVR,RELAY*:[%s]Portable, grid only" % locator(38.80, -76.90, False))
    at(9 + t, "SAILBOAT>TAVR,N0CALL-1*:[%s]Sailboat at anchor" % locator(38.9510, -76.4080, True))

# --- A bulletin, mail between other stations, messages to N0CALL, a general query ------------------------
for t in range(40, DURATION, 1200):
    message(t, "N0CALL-4", "BLN1", "Hamfest Saturday at the fairgrounds, talk-in 146.52")
    message(t + 5, "N0CALL-4", "BLN2", "Tailgating opens 0700, bring your own table")
mail = [
    (25, "N0CALL-3", "N0CALL-6", "Are you on for the net tonight?{1"),
    (70, "N0CALL-6", "N0CALL-3", "ack1"),
    (95, "N0CALL-6", "N0CALL-3", "Yes, will check in from the boat{2"),
    (120, "N0CALL-3", "N0CALL-6", "ack2"),
    (1500, "N0CALL-10", "GLENBURN", "Meet at the EOC at 1900{1"),
    (1530, "GLENBURN", "N0CALL-10", "ack1"),
]
for t, sender, to, text in mail:
    message(t, sender, to, text)
to_me = [
    (15, "N0CALL-8", "Welcome to the demo net! Answer me with S.{1"),
    (600, "N0CALL-2", "Can you relay traffic to the EOC tonight?{2"),
    (1800, "N0CALL-9", "Passing Annapolis on I-97, anyone for lunch?{3"),
    (3600, "N0CALL-7", "DF team needs one more car at the Crofton park{4"),
]
for t, sender, text in to_me:
    message(t, sender, "N0CALL", text)
at(12, "N0CALL-10>TAVR,RELAY*:?TAVR?")
at(2400, "GLENBURN>TAVR,RELAY*:?TAVR?")

print("# The demo station's traffic for the simulated TNC: tools/demo-scenario.py writes this file.")
print("# Every callsign is made up; stations without one go by tactical names (GLENBURN, DEALEWX).")
print("# \"@SECONDS TEXT\" delivers TEXT that many seconds after the start; the TNC fills in $DTG, $HMS and $DMY.")
print("#")
print("#")
print("# The TNC kept the station's callsign from earlier use, and the station hears its own packets")
print("# back from the RELAY digipeater.")
print("mycall N0CALL")
print("digipeat 1.5")
print("# A message the station sends to N0CALL-2, N0CALL-7, N0CALL-8 or N0CALL-9 ending in {n is")
print("# acknowledged by that station a few seconds later.")
for delay, call in [(4, "N0CALL-2"), (6, "N0CALL-7"), (3, "N0CALL-8"), (5, "N0CALL-9")]:
    print("reply %d %-9s:*{* => %s>TAVR,RELAY*:$CALL9:ack$2" % (delay, call, call))
print("# A general query ?TAVR? from the station is answered by N0CALL-2 and N0CALL-4 with their positions")
print("# within a minute.")
for delay, call in [(20, "N0CALL-2"), (45, "N0CALL-4")]:
    lat, lon, symbol, comment, _ = next(f[1:] for f in fixed if f[0] == call)
    print("reply %d ?TAVR? => %s>TAVR,RELAY*:!%s/%s%s%s" % (delay, call, lat_text(lat), lon_text(lon), symbol, comment))
for t, text in sorted(events, key=lambda e: e[0]):
    print("@%g %s" % (t, text))
