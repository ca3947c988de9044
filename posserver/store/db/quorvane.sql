-- Data source "Quorvane": one row per datagram the server handled (all NULL when invalid).
CREATE TABLE "Incoming Data" (
    "Data" VARCHAR(255),
    "Date" TIMESTAMP,
    "State" SMALLINT,
    "Velocity" INTEGER,
    "Longitude" DOUBLE PRECISION,
    "Lattitude" DOUBLE PRECISION,
    "Time" VARCHAR(255),
    "VehicleID" VARCHAR(255)
);
