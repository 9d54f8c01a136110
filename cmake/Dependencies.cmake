find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport SerialPort Test LinguistTools)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
set(CMAKE_AUTOMOC ON)
